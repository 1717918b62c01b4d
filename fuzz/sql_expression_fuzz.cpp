// The index expression check on any bytes, read as each storage reads SQL:
// a verdict and no crash; what it takes for PostgreSQL never holds a
// backslash, which a setting of the server may make an escape of a quote.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "SqlExpressionCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    velkar::CheckSqlExpression(text, velkar::SqlDialect::Sqlite);
    velkar::CheckSqlExpression(text, velkar::SqlDialect::Firebird);
    if (velkar::CheckSqlExpression(text, velkar::SqlDialect::Postgres).empty() &&
        text.find('\\') != std::string_view::npos)
        std::abort();
    return 0;
}
