/*
 * Holds the program-wide values and fills them from two sources, the language tables and the
 * settings file. setEnglishLanguage sets the texts, the letter and the code together, while
 * ImpostaLingua alone changes only the texts. Folder values pass from LeggiOpzioni through
 * LeggiIni, which limits their length and trims them; CheckCD and the database connection then
 * read them from the globals.
 */
#include "support/AppSupport.h"

#include "platform/settings/PrivateProfile.h"
#include "platform/toolkit/Form.h"

QString PathTesti;
QString PathMdb;
QString PathImg;
QString PathVideo;
QString PathBiblio;

// Starts as one blank, not as an empty string; isEnglish() is false until the letter is set.
QString LanguageLetter = fixedString(QString(), 1);
QString LanguageCode = fixedString(QString(), 3);

QString MsgNoResize;
QString CapConfirmAnswer;
QString MsgNoAnswer;
QString MsgExitTest;
QString MsgRightAnswer;
QString MsgWrongAnswer;
QString CapPrint;
QString CapExit;
QString MsgScaleError;
QString CapConfirm;

bool ChildMode = false;
QString BiblioPath;

namespace {

// The read buffer of the original: 25 characters, so at most 24 of a value arrive.
constexpr int kReadBufferSize = 25;

// The two tables below are filled by position, so their texts must follow the order of these
// fields.
struct LanguageTexts
{
    const char *msgNoResize, *capConfirmAnswer, *msgNoAnswer, *msgExitTest, *msgRightAnswer,
        *msgWrongAnswer, *capPrint, *capExit, *msgScaleError, *capConfirm;
};

const LanguageTexts kEnglish = {
    "It's not possible to resize the window!", "&Confirm Answer", "No answer selected",
    "Do you want to exit from the test?", "Right Answer", "The answer is not correct", "&Print", "&Exit",
    "Error: the scale must be between 1 and 9", "&Confirm",
};

const LanguageTexts kItalian = {
    "Non è possibile diminuire la grandezza della finestra !", "&Conferma Risposta",
    "Nessuna risposta selezionata.", "Vuoi Uscire dal Test?", "Risposta Corretta",
    "La risposta non è corretta", "&Stampa", "&Uscita", "Errore: la scala deve essere compresa tra 1 e 9",
    "&Conferma",
};

} // namespace

// Cuts first, then pads: width 3 turns "English" into "Eng", and "En" into "En" with one blank
// after it.
QString fixedString(const QString &value, int width)
{
    return value.left(width).leftJustified(width, QLatin1Char(' '));
}

// In a value of two blanks the first scan runs until first and last are both 2, the second does
// not start, and the result is empty.
QString trimBlanks(const QString &value)
{
    qsizetype first = 0, last = value.size();
    while (first < last && value[first] == QLatin1Char(' '))
        ++first;
    while (last > first && value[last - 1] == QLatin1Char(' '))
        --last;
    return value.mid(first, last - first);
}

bool isEnglish() { return LanguageLetter == QLatin1String("E"); }

// The appended zero character makes sure that indexOf finds an end; whatever follows the first
// zero is dropped before the blanks are trimmed.
void LeggiIni(const QString &section, const QString &key, const QString &defaultValue, QString &result)
{
    QString buffer = GetPrivateProfileString(section, key, defaultValue, kReadBufferSize, kSettingsFile);
    buffer += QChar(0);
    result = trimBlanks(buffer.left(buffer.indexOf(QChar(0))));
}

void ScriviIni(const QString &section, const QString &key, const QString &value)
{
    // A refused write is not reported: the folders already set stay in force for the run.
    WritePrivateProfileString(section, key, value, kSettingsFile);
}

// A key that is not in the file gives an empty folder, replacing any earlier value; CheckCD lets
// an empty PathTesti pass without a query.
void LeggiOpzioni()
{
    const struct
    {
        const char *key;
        QString *value;
    } folders[] = {
        {"PATHTESTI", &PathTesti}, {"PATHMDB", &PathMdb},       {"PATHIMG", &PathImg},
        {"PATHVIDEO", &PathVideo}, {"PATHBIBLIO", &PathBiblio},
    };
    for (const auto &folder : folders) {
        QString value;
        LeggiIni(kOptionsSection, QString::fromLatin1(folder.key), QString(), value);
        *folder.value = trimBlanks(value);
    }
}

// Anything but the exact word "Italiano" selects English. LanguageLetter is not touched, so
// isEnglish() does not follow a call made here alone.
void ImpostaLingua(const QString &language)
{
    const LanguageTexts &t = language == QLatin1String("Italiano") ? kItalian : kEnglish;
    MsgNoResize = QString::fromUtf8(t.msgNoResize);
    CapConfirmAnswer = QString::fromUtf8(t.capConfirmAnswer);
    MsgNoAnswer = QString::fromUtf8(t.msgNoAnswer);
    MsgExitTest = QString::fromUtf8(t.msgExitTest);
    MsgRightAnswer = QString::fromUtf8(t.msgRightAnswer);
    MsgWrongAnswer = QString::fromUtf8(t.msgWrongAnswer);
    CapPrint = QString::fromUtf8(t.capPrint);
    CapExit = QString::fromUtf8(t.capExit);
    MsgScaleError = QString::fromUtf8(t.msgScaleError);
    CapConfirm = QString::fromUtf8(t.capConfirm);
}

void CentraForm(Form &form) { form.Centre(); }

// Reads with its own 512-character buffer because the 25 of LeggiIni would cut a longer address
// after 24 characters.
QString sponsorAddress()
{
    constexpr int kAddressBufferSize = 512;
    return trimBlanks(GetPrivateProfileString(QStringLiteral("MIRVA"), QStringLiteral("SPONSOR"),
                                                              QStringLiteral("www.mirva-sponsor.example"),
                                                              kAddressBufferSize, kSettingsFile));
}

void setEnglishLanguage()
{
    ImpostaLingua(QStringLiteral("English"));
    LanguageLetter = fixedString(QStringLiteral("E"), 1);
    LanguageCode = fixedString(QStringLiteral("Eng"), 3);
}
