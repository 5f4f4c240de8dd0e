#pragma once

#include <ostream>

#include "console/key.hpp"

namespace torvane {

// Readable failure messages for keys: 'a', #13, ext 72, break.
inline void PrintTo(const Key& key, std::ostream* os)
{
    switch (key.kind) {
    case KeyKind::character:
        if (key.code >= 0x20 && key.code < 0x7F) {
            *os << '\'' << static_cast<char>(key.code) << '\'';
        } else {
            *os << '#' << static_cast<int>(key.code);
        }
        *os << (key.accentedCapital ? " typed as a capital" : "");
        return;
    case KeyKind::extended: *os << "ext " << static_cast<int>(key.code); return;
    case KeyKind::breakRequest: *os << "break"; return;
    case KeyKind::endOfInput: *os << "end"; return;
    }
}

}  // namespace torvane
