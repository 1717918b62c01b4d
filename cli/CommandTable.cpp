#include <exception>
#include <iostream>

#include "Commands.h"
#include "PartPrograms.h"
#include "ProgramDirectory.h"

namespace velkar::cli {

const Command AllCommands[] = {
    {"list", "velkar-cli [--ini FILE] list",
     "Prints the described tables, one per line (names escaped as with fields).", RunList},
    {"fields", "velkar-cli [--ini FILE] fields TABLE [--edit-form]",
     "Prints the field rows of TABLE's description: 8 tab-separated cells a line\n"
     "(No, Name, Label, Edit, Check, Type, Size, Look). --edit-form chooses the\n"
     "record-editing control classes for fields without an Edit key.\n"
     "A cell never holds a raw tab or line break: a backslash is printed as \\\\, a tab as \\t,\n"
     "a line feed as \\n, a carriage return as \\r, other control characters as \\xNN or \\u00NN.",
     RunFields},
    {"generate",
     "velkar-cli [--ini FILE] generate TABLE [--target delphi|lazarus]\n"
     "           [--dataset table|query|fibplus|ibxquery|ibxdataset]\n"
     "           [--form simple|master|edit] [--layout horizontal|vertical|grid] [--detail TABLE]\n"
     "           [--lookup TABLE] [--module NAME] [--form-name NAME] [--datasource NAME]\n"
     "           [--alias NAME] [--out DIR] [--force] [--link DETAIL=MASTER[;...] | --no-link]",
     "Generates the unit (.PAS), the form text (.TXT) and the binary form (.DFM) of TABLE's\n"
     "description into --out (default: the program's folder) and prints their paths.\n"
     "--detail goes with --form master; --lookup names the lookup table; --module refers the\n"
     "datasets to a data module NAME, whose uNAME.PAS, .TXT and .DFM are written beside the form\n"
     "when uNAME.PAS is missing; an existing one is never changed: what it lacks is named and the\n"
     "exit code is 1, and one without its uNAME.DFM is refused.\n"
     "Files there already are overwritten only with --force (a unit's question covers its .TXT\n"
     "and .DFM); without it nothing is written and the exit code is 1. A link at an output name\n"
     "is written through only when it stays inside --out. Runs into one folder take turns.\n"
     "--target lazarus writes a unit for Free Pascal's LCL (lower-case uTABLE.pas) and its UTF-8\n"
     "form file (.lfm) instead, connecting to the tables itself: TDbf on a dBASE folder, SQLdb on\n"
     "SQLite, Firebird and PostgreSQL aliases (Paradox and text tables have no LCL dataset);\n"
     "no password is written, a server asks for the login when the form opens. It writes no data\n"
     "module.\n"
     "A master/detail form links the detail by the master's primary index fields when the\n"
     "detail has fields of those names; --link names the link fields (each must be a field of\n"
     "its table's description), --no-link leaves none.",
     RunGenerate},
    {"convert", "velkar-cli convert FORM.TXT [FORM.DFM]", "Converts a form text into a binary form file.",
     RunConvert},
    {"totext", "velkar-cli totext FORM.DFM [FORM.TXT]", "Converts a binary form file into form text.",
     RunToText},
    {"tables", "velkar-cli tables [DATABASE]",
     "Lists the tables of an alias or a directory (default: the current directory), one per\n"
     "line, with their extensions (.DB Paradox, .DBF dBASE, .TXT text tables with a .SCH);\n"
     "names escaped as with fields.",
     nullptr, Part::Database},
    {"describe", "velkar-cli [--ini FILE] describe DATABASE TABLE... [--all] [--yes] [--codepage N]",
     "Writes the descriptions of the named tables of DATABASE (an alias or a directory), or of\n"
     "all its tables with --all, into the description file. An existing description is\n"
     "replaced only with --yes; without it the tables left alone are named and the exit code\n"
     "is 1, as for generate and create. A write of the description file that fails is said\n"
     "once, with the number of tables it held. Names of tables that declare no code page\n"
     "(Paradox 3.x, some dBASE tables) are read in code page N, else in the alias's CodePage=,\n"
     "else in 866 (DOS Cyrillic).",
     nullptr, Part::Database},
    {"create", "velkar-cli [--ini FILE] create NAME [--alias ALIAS | --directory] [--yes]",
     "Creates the table described as NAME in ALIAS, or with --directory (the default) in the\n"
     "current directory. Nothing is created without --yes, which also confirms replacing an\n"
     "existing table.",
     nullptr, Part::Database},
    {"preview", "velkar-cli preview FORM.DFM|FORM.TXT [-o FILE.png] [--scale N]",
     "Draws the form of a binary form file or a form text as a PNG picture, beside the form\n"
     "with .png unless -o names it; --scale N (1 to 8) enlarges each pixel N times. Needs no\n"
     "display.",
     nullptr, Part::Preview},
};
const int CommandCount = int(std::size(AllCommands));

namespace {

void PrintUsage(std::ostream& os) {
    os << "usage:\n";
    for (const auto& c : AllCommands)
        os << "  " << c.usage << '\n';
    os << "--ini FILE defaults to velkar.ini in the program's folder. "
          "'velkar-cli COMMAND --help' tells more.\n";
}

} // namespace

int RunCli(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err) {
    std::vector<std::string> args = argv;
    try {
        std::string ini;
        bool hasIni = TakeOption(args, "--ini", ini);
        if (args.empty() || args[0] == "--help" || args[0] == "-h") {
            PrintUsage(args.empty() ? err : out);
            return args.empty() ? 2 : 0;
        }
        const Command* command = nullptr;
        for (const auto& c : AllCommands)
            if (c.name == args[0])
                command = &c;
        if (!command) {
            err << "velkar-cli: unknown command '" << args[0] << "'\n";
            PrintUsage(err);
            return 2;
        }
        args.erase(args.begin());
        if (TakeFlag(args, "--help") || TakeFlag(args, "-h")) {
            out << "usage: " << command->usage << "\n" << command->help << '\n';
            return 0;
        }
        CommandRunner run = command->run ? command->run : LinkedPartCommand(command->name);
        if (!run)
            return RunInPartProgram(command->name, command->part, argv, out, err);
        CliContext ctx{hasIni ? std::filesystem::absolute(ini) : DefaultDescriptionFile(), args, out, err};
        try {
            return run(ctx);
        } catch (const NeedsPart& needs) {
            return RunInPartProgram(command->name, needs.part, argv, out, err);
        } catch (const UsageError& e) {
            err << "velkar-cli " << command->name << ": " << e.what() << "\nusage: " << command->usage
                << '\n';
            return 2;
        }
    } catch (const UsageError& e) {
        err << "velkar-cli: " << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {
        err << "velkar-cli: " << e.what() << '\n';
        return 1;
    }
}

} // namespace velkar::cli
