#pragma once

#include <QString>

class Form;

// Program-wide values and the small routines around them: the settings file "QOR10.INI",
// the five content folders, the language texts, and the centring of windows.

// Content folders, as read from the settings file or set by the drive dialog.
extern QString PathTesti;
extern QString PathMdb;
extern QString PathImg;
extern QString PathVideo;
extern QString PathBiblio;

// "E" selects the English texts wherever a text is chosen in place; one character wide.
extern QString LanguageLetter;
// Three characters wide; "Eng" at start-up, read by nothing.
extern QString LanguageCode;

// Language texts, filled by ImpostaLingua.
extern QString MsgNoResize;
extern QString CapConfirmAnswer;
extern QString MsgNoAnswer;
extern QString MsgExitTest;
extern QString MsgRightAnswer;
extern QString MsgWrongAnswer;
extern QString CapPrint;
extern QString CapExit;
extern QString MsgScaleError;
extern QString CapConfirm;

// True when the reader was opened as a child window, false when it is the main reader.
extern bool ChildMode;
// The bibliography entry that the bibliography viewer's Back or Next is loading.
extern QString BiblioPath;

inline const QString kSettingsFile = QStringLiteral("QOR10.INI");
inline const QString kOptionsSection = QStringLiteral("OPZIONI");

void LeggiIni(const QString &section, const QString &key, const QString &defaultValue, QString &result);
void ScriviIni(const QString &section, const QString &key, const QString &value);
void LeggiOpzioni();
void ImpostaLingua(const QString &language);
void CentraForm(Form &form);   // frame included, once the window system has framed it

// The sponsor's web address that the title and cover screens open: key "SPONSOR" of section
// "MIRVA" in the settings file, "www.mirva-sponsor.example" when the key is not there;
// leading and trailing blanks removed.
QString sponsorAddress();

// The first three steps of the title and index screens' loading: English texts, letter "E",
// code "Eng".
void setEnglishLanguage();

// Assignment to a fixed-width string: left-aligned, padded with blanks, cut to the width.
QString fixedString(const QString &value, int width);
// Leading and trailing blanks removed (blanks only, not other white space).
QString trimBlanks(const QString &value);
// True when the language letter selects the English texts.
bool isEnglish();
