#pragma once

#include <QString>

#include <array>

// Every name the monograph's edition shows, in one place: the pictures paint them and the
// sample content reuses them (NAMES.md is written from this table). All of them are invented.
struct Editor
{
    QString name;
    QString affiliation;        // English, as painted on the cover
    QString affiliationItalian; // the credits window's lines; a "|" splits a two-line one
};

struct EditionNames
{
    QString title;
    QString subtitle;
    QString edition;

    QString publisher;
    QString publisherLine;      // the line under the publisher's name
    QString publisherCity;

    QString sponsor;
    QString sponsorLine;
    QString sponsorAddress;

    QString society;            // the scientific society of the cover's top-right logo
    QString societyShort;

    QString developer;          // the multimedia house credited in the usage guide
    QString developerStreet;
    QString developerTown;

    QString forewordAuthor;
    QString forewordInstitution;
    QString forewordDepartment;
    QString forewordAddress;

    QString dedicatee;          // fixed by the program's own captions

    std::array<Editor, 3> editors;
    // The cover's three columns of five, read down each column.
    std::array<QString, 15> contributors;
    // The credits picture's contributing authors.
    std::array<QString, 8> creditedAuthors;
};

const EditionNames &names();

// The table as Markdown, for content/art/NAMES.md.
QString namesMarkdown();
