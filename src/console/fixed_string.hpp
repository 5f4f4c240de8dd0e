#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace torvane {

// A text of at most N code page 437 characters. A longer text assigned to it
// keeps its first N characters: this is how answers are cut to their field.
template <std::size_t N>
class FixedString {
public:
    constexpr FixedString() = default;
    constexpr FixedString(std::string_view text) { assign(text); }                    // NOLINT: implicit by design
    constexpr FixedString(const char* text) : FixedString(std::string_view(text)) {}  // NOLINT: implicit by design

    constexpr void assign(std::string_view text)
    {
        length_ = std::min(text.size(), N);
        std::copy_n(text.begin(), length_, chars_.begin());
    }

    [[nodiscard]] constexpr std::string_view view() const { return {chars_.data(), length_}; }
    [[nodiscard]] constexpr std::size_t size() const { return length_; }
    [[nodiscard]] constexpr bool empty() const { return length_ == 0; }
    [[nodiscard]] static constexpr std::size_t capacity() { return N; }
    [[nodiscard]] std::string str() const { return std::string(view()); }

    constexpr operator std::string_view() const { return view(); }  // NOLINT: implicit by design

    friend constexpr bool operator==(const FixedString& a, const FixedString& b) { return a.view() == b.view(); }
    friend constexpr bool operator==(const FixedString& a, std::string_view b) { return a.view() == b; }
    friend constexpr bool operator==(const FixedString& a, const char* b) { return a.view() == std::string_view(b); }

private:
    std::array<char, N> chars_{};
    std::size_t length_ = 0;
};

}  // namespace torvane
