// The import benches' peer: the statements an import's row writers run, written as SQL text with
// their values in place, for the sqlite3 shell to run between one BEGIN and one COMMIT.
#pragma once

#include "jobs/bills/BillRowWriters.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

namespace morvane::bench {

// A statement with its parameters written in as SQL literals (doubles with 17 digits, texts
// quoted); a parameter without a value ends the bench.
inline std::string LiteralStatement(const std::string& sql, std::span<const bills::TBillWriteParam> params) {
    using bills::TBillWriteParam;
    std::string out;
    for (std::size_t i = 0; i < sql.size();) {
        if (sql[i] != ':') {
            out += sql[i++];
            continue;
        }
        std::size_t end = i + 1;
        while (end < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[end])) || sql[end] == '_'))
            ++end;
        const std::string name = sql.substr(i, end - i);
        const auto p = std::find_if(params.begin(), params.end(),
                                    [&](const TBillWriteParam& q) { return name == q.Name; });
        if (p == params.end()) {
            std::fprintf(stderr, "no value for %s\n", name.c_str());
            std::exit(2);
        }
        char buf[64];
        switch (p->Kind) {
        case TBillWriteParam::TKind::Float:
            std::snprintf(buf, sizeof buf, "%.17g", p->Float);
            out += buf;
            break;
        case TBillWriteParam::TKind::Integer:
            out += std::to_string(p->Integer);
            break;
        case TBillWriteParam::TKind::Text:
            out += '\'';
            for (char c : p->Text)
                out += c == '\'' ? std::string("''") : std::string(1, c);
            out += '\'';
            break;
        }
        i = end;
    }
    return out;
}

} // namespace morvane::bench
