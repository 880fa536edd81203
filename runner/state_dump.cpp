#include "runner/state_dump.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace vorpel {

namespace {
using Json = nlohmann::ordered_json;

// Each kind of field as a JSON value.
Json json_of(Int16 v) { return v.value(); }
Json json_of(float v) { return static_cast<double>(v); }
Json json_of(bool v) { return v ? 1 : 0; }  // flags read as the numbers 0 and 1
Json json_of(const std::string& text) { return text; }
Json json_of(Entry entry) { return entry_name(entry); }
Json json_of(const RandomState& r) { return Json{{"state", r.state}, {"inc", r.inc}}; }
template <class T, std::size_t N>
Json json_of(const Table<T, N>& table) {
    Json items = Json::array();
    for (const T& v : table) items.push_back(json_of(v));
    return items;
}

// The text the way the dump always wrote it: every byte outside printable
// ASCII as \u00XX, as though the game's characters were Latin-1. JSON's own
// writer would take the bytes for UTF-8 and refuse many of them.
void write_text(std::string& out, const std::string& text) {
    out += '"';
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 32 || c >= 127) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
}

// The game's single-precision values with the 9 digits that tell every float
// apart, as the dump always wrote them; JSON's writer would give the
// shortest digits of the double instead.
void write_real(std::string& out, double v) {
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    out += buf;
}

void write_value(std::string& out, const Json& v) {
    switch (v.type()) {
        case Json::value_t::string: write_text(out, v.get_ref<const std::string&>()); break;
        case Json::value_t::number_float: write_real(out, v.get<double>()); break;
        case Json::value_t::array: {
            // A table of tables (the maze) shows one inner table a line.
            const bool rows = !v.empty() && v.front().is_array();
            out += rows ? "[\n    " : "[";
            for (std::size_t i = 0; i < v.size(); ++i) {
                if (i) out += rows ? ",\n    " : ",";
                write_value(out, v[i]);
            }
            out += rows ? "\n  ]" : "]";
            break;
        }
        default: out += v.dump();  // whole numbers, and the generator's state
    }
}
}  // namespace

std::string dump_state_json(const Game& game) {
    Json fields;
    for_each_field(game.state, [&](const char* name, const auto& field) {
        fields[name] = json_of(field);
        // The palette, held by the display, follows the entry point.
        if (fields.size() == 1) fields["palette"] = game.machine.display.palette();
    });
    std::string out = "{\n";
    bool first = true;
    for (const auto& [name, value] : fields.items()) {
        out += first ? "  " : ",\n  ";
        first = false;
        write_text(out, name);
        out += ": ";
        write_value(out, value);
    }
    out += "\n}\n";
    return out;
}

}  // namespace vorpel
