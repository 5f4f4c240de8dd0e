#include "console/input_decoder.hpp"

// Placeholder: plain ASCII only, until the full decoder lands.
namespace torvane {

void InputDecoder::feed(std::string_view bytes, std::vector<Key>& out)
{
    for (const char c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte == 3) {
            out.push_back(Key::breakRequest());
        } else if (byte == 127) {
            out.push_back(Key::character(keys::backspace));
        } else if (byte < 128) {
            out.push_back(Key::character(byte));
        }
    }
}

bool InputDecoder::waitingForMore() const { return false; }

void InputDecoder::flush(std::vector<Key>& /*out*/) {}

}  // namespace torvane
