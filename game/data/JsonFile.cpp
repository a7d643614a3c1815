/*
 * Loads a whole file into memory and parses it, turning each kind of failure into a short text for
 * the caller's log line. Read deals with problems of the file itself and hands the text to Parse,
 * which deals with its content.
 */
#include "game/data/JsonFile.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// "line L, column C" of a byte offset.
std::string LineAndColumn(std::string_view text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

} // namespace

std::optional<nlohmann::json> JsonFile::Parse(std::string_view text, std::string& problem) {
    // Checked before parsing, so that a blank file gets its own message instead of a syntax error.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        problem = text.empty() ? "empty file" : "holds only white space";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The parser counts the byte just past the problem.
        problem = "malformed JSON at " + LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0);
    } catch (const nlohmann::json::exception& e) {
        problem = std::string("malformed JSON: ") + e.what();
    }
    return std::nullopt;
}

std::optional<nlohmann::json> JsonFile::Read(const fs::path& file, std::string& problem) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    // Tested before opening, since on some platforms a folder can be opened as a stream and the
    // failure would show up later as something else.
    if (fs::is_directory(status)) {
        problem = "is a folder, not a file";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "cannot be opened";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    if (s.empty() && !fs::is_regular_file(status)) {
        // A device or pipe with nothing to read: not the same mistake as an empty file.
        problem = "not a regular file, and nothing could be read from it";
        return std::nullopt;
    }
    return Parse(s, problem);
}
