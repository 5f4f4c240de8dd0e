#pragma once

#include <string>
#include <string_view>

namespace torvane {

// Names in the order a Spanish class list has them: case and accents are
// ignored at first, "ñ" comes after "n" as a letter of its own, digits before
// letters and blanks before both; then, between names equal so far, the one
// without accents comes first, then the one in small letters, then the
// bytes decide (so that two different names are never equal).
// "Ana" < "ana" < "Ángel" < "Anselmo" < "Nuria" < "Ñoño" < "Óscar" < "Zoe".

// The key whose byte order is that order: a key compares as its names do.
[[nodiscard]] std::string spanishKey(std::string_view name);
// Whether `a` comes before `b` in that order.
[[nodiscard]] bool spanishBefore(std::string_view a, std::string_view b);

// The order as a comparator for sorted containers.
struct SpanishOrder {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return spanishBefore(a, b); }
};

}  // namespace torvane
