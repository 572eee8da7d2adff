#pragma once

class Form;

// What the title screen and the index screen both do.

// Their loading: English texts, letter "E", code "Eng", centring, the five folders from the
// settings file, and the CD check, which ends the program when the user gives up.
void loadNavigationScreen(Form &screen);

// Their resize rule: unless minimised, a width below 9700 twips, then a height below 7000,
// each shows MsgNoResize and is set to its limit.
void keepMinimumSize(Form &screen);
