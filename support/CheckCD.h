#pragma once

#include <QString>

// The CD check of the title and index screens: true when the documents folder answers (or
// is not set), false when the user gives up; the caller then ends the program.
bool CheckCD();

// The wrong-disc message in the language that LanguageLetter selects; the database trap of
// the reader and the index windows shows it too.
QString wrongDiscMessage();
