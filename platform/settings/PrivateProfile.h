#pragma once

#include <QString>

// Private-profile (INI) files with the behaviour of the Windows functions of these names.
// A bare file name ("QOR10.INI") lives in the configuration folder (ConfigDir); a name with a
// folder is a Windows or Linux path (WindowsPath). Either is found without regard to letter
// case. The file's text is Windows-1252.

// The key's value (outer blanks and a pair of matching quotes removed), or defaultValue (its
// trailing blanks removed) when the file, the section or the key is missing; at most
// bufferSize - 1 characters, as a buffer of that size would hold. Never throws.
QString GetPrivateProfileString(const QString &section, const QString &key, const QString &defaultValue,
                                int bufferSize, const QString &fileName);

// Sets the key, creating the file, the section or the key as needed; every other line stays
// byte for byte. The file is replaced atomically (a temporary file beside it, then a rename),
// so a failure leaves the old file whole. False, with nothing changed, when the write is
// refused. Never throws.
bool WritePrivateProfileString(const QString &section, const QString &key, const QString &value,
                               const QString &fileName);
