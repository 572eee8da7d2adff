// jetwrite [--format jet3|jet4] SOURCE OUTPUT: writes the Jet database that SOURCE describes.

#include "tools/jetwriter/DescriptionParser.h"
#include "tools/jetwriter/JetError.h"
#include "tools/jetwriter/JetWriter.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char **argv)
{
    std::string format;
    int first = 1;
    // With --format the command has five arguments, counting the program name, and SOURCE moves to
    // argv[3]. In both forms exactly two must remain: 5 - 3 or 3 - 1.
    if (argc == 5 && std::string(argv[1]) == "--format") {
        format = argv[2];
        first = 3;
    }
    if (argc - first != 2 || (!format.empty() && format != "jet3" && format != "jet4")) {
        std::cerr << "usage: jetwrite [--format jet3|jet4] SOURCE OUTPUT\n";
        return 2;
    }
    const std::string source = argv[first];
    const std::string output = argv[first + 1];
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::cerr << "jetwrite: cannot read " << source << "\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        jetwriter::Database database = jetwriter::parseDescription(text.str());
        // The option overrides the format that came with the description; without it, that one
        // stands.
        if (!format.empty())
            database.format = format == "jet3" ? jetwriter::JetFormat::Jet3 : jetwriter::JetFormat::Jet4;
        jetwriter::writeDatabaseFile(database, output);
    } catch (const jetwriter::JetError &error) {
        // Errors from both the parser and the writer arrive here and end with status 1; status 2
        // is kept for wrong usage.
        std::cerr << "jetwrite: " << source << ": " << error.what() << "\n";
        return 1;
    }
    return 0;
}
