// Describing every table of a PostgreSQL schema of 10,000 tables
// (`velkar-cli describe DATABASE --all`) against psql showing each of them
// (`\d TABLE`, one line of the script a table) in one session: the same
// catalogue, read by the server's own client, in the same run. Both talk to
// the test server that scripts/test-servers.sh starts, through its socket.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "WholeProcess.h"

namespace {

namespace fs = std::filesystem;

const std::string Cli = VELKAR_CLI;
constexpr int kTables = 10000;
constexpr int kTablesPerTransaction = 500; // the server's lock table holds a few thousand

// servers.env of the test servers (VELKAR_TEST_SERVERS_DIR), as the tests read it.
std::map<std::string, std::string> ServerSettings() {
    const char* dir = std::getenv("VELKAR_TEST_SERVERS_DIR");
    std::ifstream in(fs::path(dir && *dir ? dir : "/tmp/velkar-test-servers") / "servers.env");
    std::map<std::string, std::string> vars;
    std::string line;
    while (std::getline(in, line)) {
        std::size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        std::string value = line.substr(eq + 1);
        if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
            value = value.substr(1, value.size() - 2);
        vars[line.substr(0, eq)] = value;
    }
    return vars;
}

std::string TableName(int n) {
    char name[16];
    std::snprintf(name, sizeof name, "t%05d", n);
    return name;
}

struct Inputs {
    bool ready = false;
    fs::path dir;
    fs::path describedInto;
    fs::path cli;
    std::string schema = "velkar_bench_" + std::to_string(::getpid());
    std::map<std::string, std::string> server = ServerSettings();

    std::vector<std::string> Psql(const fs::path& script) const {
        return {"psql",
                "-X",
                "-q",
                "-v",
                "ON_ERROR_STOP=1",
                "-h",
                server.at("VELKAR_TEST_PG_SOCKET"),
                "-p",
                server.at("VELKAR_TEST_PG_PORT"),
                "-U",
                server.at("VELKAR_TEST_PG_USER"),
                "-d",
                server.at("VELKAR_TEST_PG_DATABASE"),
                "-f",
                script.string()};
    }

    void WriteScript(const fs::path& file, const std::vector<std::string>& lines) const {
        std::ofstream out(file);
        for (const auto& line : lines)
            out << line << '\n';
    }

    Inputs() {
        if (!server.count("VELKAR_TEST_PG_SOCKET") || !server.count("VELKAR_TEST_PG_USER")) {
            std::printf("No PostgreSQL test server: run bash scripts/test-servers.sh start first\n");
            return;
        }
        dir = fs::temp_directory_path() / ("velkar-server-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        describedInto = dir / "described.ini";
        // velkar-cli keeps aliases.ini beside itself when its folder is
        // writable: a copy of its own here reads the alias written here. The
        // password comes from VELKAR_PASSWORD.
        cli = dir / "velkar-cli";
        fs::copy_file(Cli, cli);
        std::ofstream(dir / "aliases.ini")
            << "[PG]\r\nDriver=POSTGRESQL\r\nHost=" << server.at("VELKAR_TEST_PG_SOCKET")
            << "\r\nPort=" << server.at("VELKAR_TEST_PG_PORT")
            << "\r\nDatabase=" << server.at("VELKAR_TEST_PG_DATABASE")
            << "\r\nUser=" << server.at("VELKAR_TEST_PG_USER") << "\r\nSchema=" << schema << "\r\n";
        ::setenv("VELKAR_PASSWORD", server["VELKAR_TEST_PG_PASSWORD"].c_str(), 1);
        ::setenv("PGPASSWORD", server["VELKAR_TEST_PG_PASSWORD"].c_str(), 1);

        // Tables of six columns, a primary key and one more index, some with a foreign key.
        std::vector<std::string> create{"CREATE SCHEMA " + schema + ";",
                                        "SET search_path TO " + schema + ";"};
        for (int n = 1; n <= kTables; ++n) {
            if (n % kTablesPerTransaction == 1)
                create.push_back("BEGIN;");
            std::string t = TableName(n);
            create.push_back(
                "CREATE TABLE " + t +
                " (id integer PRIMARY KEY, name varchar(40) NOT NULL, qty smallint, "
                "price numeric(12,2), born date, notes text" +
                (n % 10 == 0 ? ", parent integer REFERENCES " + TableName(n - 1) : std::string()) + ");");
            create.push_back("CREATE INDEX \"" + t + ".byname\" ON " + t + " (name);");
            if (n % kTablesPerTransaction == 0 || n == kTables)
                create.push_back("COMMIT;");
        }
        WriteScript(dir / "create.sql", create);
        std::vector<std::string> show{"SET search_path TO " + schema + ";"};
        for (int n = 1; n <= kTables; ++n)
            show.push_back("\\d " + TableName(n));
        WriteScript(dir / "show.sql", show);
        std::printf("Creating %d tables in the schema %s ...\n", kTables, schema.c_str());
        std::fflush(stdout);
        ready = velkar::bench::RunProgram(Psql(dir / "create.sql")) == 0;
        if (!ready)
            std::printf("Creating the tables failed\n");
    }

    ~Inputs() {
        if (dir.empty())
            return;
        // Dropped a few hundred at a time, for the same lock table.
        std::vector<std::string> drop{"SET search_path TO " + schema + ";"};
        for (int n = kTables; n >= 1; --n)
            drop.push_back("DROP TABLE IF EXISTS " + TableName(n) + " CASCADE;" +
                           (n % kTablesPerTransaction == 1 ? "\nCOMMIT;\nBEGIN;" : ""));
        drop.insert(drop.begin() + 1, "BEGIN;");
        drop.push_back("COMMIT;");
        drop.push_back("DROP SCHEMA IF EXISTS " + schema + " CASCADE;");
        WriteScript(dir / "drop.sql", drop);
        velkar::bench::RunProgram(Psql(dir / "drop.sql"));
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

Inputs& In() {
    static Inputs inputs;
    return inputs;
}

std::vector<std::string> DescribeAll() {
    return {In().cli.string(), "--ini", In().describedInto.string(), "describe", "PG", "--all", "--yes"};
}

void Register() {
    if (!In().ready)
        return;
    velkar::bench::RegisterProgram("psql/d_every_table", In().Psql(In().dir / "show.sql"));
    // Each run describes into a new file, as a first Add All does.
    velkar::bench::RegisterProgram("describe/all_10k_tables", DescribeAll(), [] {
        std::error_code ec;
        fs::remove(In().describedInto, ec);
    });
}

void Summary(const velkar::bench::RatioReporter& r) {
    std::printf("pg_10k_tables: a PostgreSQL schema of %d tables (6 columns, a primary key, an index; every "
                "tenth with a foreign key)\n",
                kTables);
    // That the run described them all: a name under [Tables] each.
    std::ifstream described(In().describedInto);
    int listed = 0;
    for (std::string line; std::getline(described, line);)
        listed += line.rfind("Name", 0) == 0 ? 1 : 0;
    std::printf("described: %d of %d tables\n", listed, kTables);
    r.PrintRatio("describe --all of 10,000 PostgreSQL tables / psql \\d of each in one session",
                 "describe/all_10k_tables/real_time", "psql/d_every_table/real_time");
}

} // namespace

int main(int argc, char** argv) {
    return velkar::bench::RunAndReport(
        argc, argv,
        [] {
            In();
            Register();
        },
        Summary);
}
