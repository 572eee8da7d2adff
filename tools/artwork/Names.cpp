/*
 * Keeps the edition's wording in one constant table and turns that table into a Markdown list.
 * Callers reach it through names(), which builds it once and then hands out the same read-only
 * reference, so the painted pictures and the written list draw on the same strings.
 * namesMarkdown() walks the table in a fixed order and produces one table row for each entry it
 * lists.
 */
#include "Names.h"

#include <QStringList>

const EditionNames &names()
{
    // A function-local static is built on the first call and lives until the program ends, so
    // references and the strings behind them stay valid. Designated initializers must follow the
    // field order in EditionNames. An array given too few entries still compiles and ends in empty
    // strings, so check the counts when editing.
    static const EditionNames table{
        .title = "Benign Prostatic Hyperplasia",
        .subtitle = "Diagnosis and Treatment",
        .edition = "A Multimedia Monograph on CD-ROM",

        .publisher = "Orbessa Medica",
        .publisherLine = "Medical Publishers",
        .publisherCity = "Castelmora",

        .sponsor = "Mirva Laboratories",
        .sponsorLine = "Research in Urology",
        .sponsorAddress = "www.mirva-sponsor.example",

        .society = "Adriatic Urology Circle",
        .societyShort = "AUC",

        .developer = "Lumetra Multimedia",
        .developerStreet = "Via dei Tessitori 21",
        .developerTown = "Castelmora, Italy",

        .forewordAuthor = "Prof. Henrik Orvald",
        .forewordInstitution = "Kestrup University Hospital",
        .forewordDepartment = "Department of Urology",
        .forewordAddress = "Harbour Road 14 · Kestrup · Tel. 041 55 20 10",

        .dedicatee = "Emrano Velsino",

        .editors = {{
            {"Lucio Fermanti", "Chair of Urology, University of Castelmora",
             "Cattedra di Urologia - Università di Castelmora"},
            {"Giulia Castranova", "Department of Urology, University of Pontevalle",
             "Dipartimento di Urologia - Università di Pontevalle"},
            {"Piero Valdemari", "Urology Unit, Rivabella General Hospital",
             "Divisione di Urologia|Ospedale Generale di Rivabella"},
        }},
        .contributors = {{
            "Tomas Ardelli", "Nadia Sforzin", "Riccardo Montevalle", "Elena Brovaretti",
            "Paolo Zennari",
            "Silvio Mazzacane", "Lucio Fermanti", "Francesca Doleri", "Ugo Pellan",
            "Emrano Velsino",
            "Marta Guidoboni", "Alberto Quaranzi", "Lidia Tormene", "Ivo Castrani",
            "Sergio Bellomaz",
        }},
        .creditedAuthors = {{
            "Tomas Ardelli", "Nadia Sforzin", "Riccardo Montevalle", "Elena Brovaretti",
            "Silvio Mazzacane", "Francesca Doleri", "Marta Guidoboni", "Alberto Quaranzi",
        }},
    };
    return table;
}

QString namesMarkdown()
{
    const EditionNames &n = names();
    QStringList out;
    out << "# Names of the edition" << ""
        << "All names are invented. The artwork tool (tools/artwork/Names.cpp) holds this table;"
        << "the sample content should use the same names." << ""
        << "| role | name | detail |" << "|---|---|---|";
    // The three-argument arg() fills its placeholders in one pass, so a percent sign inside a name
    // is not substituted again. Without a detail the last cell is just blank.
    auto row = [&out](const QString &role, const QString &name, const QString &detail = {}) {
        out << QString("| %1 | %2 | %3 |").arg(role, name, detail);
    };
    row("title", n.title, n.subtitle);
    row("edition", n.edition);
    row("publisher", n.publisher, n.publisherLine + ", " + n.publisherCity);
    row("sponsor", n.sponsor, n.sponsorLine + "; " + n.sponsorAddress);
    row("society (cover logo, top right)", n.society, n.societyShort);
    row("developer (usage guide credits)", n.developer, n.developerStreet + ", " + n.developerTown);
    row("foreword author", n.forewordAuthor,
        n.forewordDepartment + ", " + n.forewordInstitution + "; " + n.forewordAddress);
    row("dedicatee", n.dedicatee);
    // A bar would end the Markdown cell early, so the two-line Italian affiliation is joined with
    // a slash. The QString copy is needed because replace() edits in place and the table is const.
    for (std::size_t i = 0; i < n.editors.size(); ++i)
        row(QString("editor %1").arg(i + 1), n.editors[i].name,
            n.editors[i].affiliation + " (Italian: " +
                QString(n.editors[i].affiliationItalian).replace('|', " / ") + ")");
    // Index 7 gives column 2, row 3.
    for (std::size_t i = 0; i < n.contributors.size(); ++i)
        row(QString("cover contributor, column %1 row %2").arg(i / 5 + 1).arg(i % 5 + 1),
            n.contributors[i]);
    for (std::size_t i = 0; i < n.creditedAuthors.size(); ++i)
        row(QString("credits author %1").arg(i + 1), n.creditedAuthors[i]);
    // join() puts breaks only between lines, so the last one is added here.
    return out.join('\n') + '\n';
}
