// samplegen figures OUTDIR | samplegen bibliography DESCRIPTION OUTDIR
#include "Bibliography.h"
#include "Figures.h"

#include <QGuiApplication>

#include <cstdio>
#include <exception>

// Returns 0 when the chosen job finishes, 1 when it throws a std::exception and 2 when the
// arguments fit neither form.
int main(int argc, char **argv)
{
    // Fonts are needed, a display is not.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The constructor picks the platform plugin, so the variable must be set before it.
    // arguments() includes the program name, hence the sizes 3 and 4.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() == 3 && args[1] == "figures") {
            Figures::write(args[2]);
            return 0;
        }
        if (args.size() == 4 && args[1] == "bibliography") {
            Bibliography::write(args[2], args[3]);
            return 0;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "samplegen: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: samplegen figures OUTDIR\n       samplegen bibliography DESCRIPTION OUTDIR\n");
    return 2;
}
