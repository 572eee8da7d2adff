#pragma once

// The CD check of the title and index screens: true when the documents folder answers (or
// is not set), false when the user gives up; the caller then ends the program.
bool CheckCD();
