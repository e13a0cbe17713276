#pragma once

#include <string>
#include <vector>

namespace lab {

// A piece of one level-file line that remembers the column of every character,
// so the linter can point at the spot even after spaces were squeezed out.
class LocatedText {
public:
    LocatedText() = default;
    LocatedText(std::string text, int firstColumn);

    const std::string& text() const { return text_; }
    bool empty() const { return text_.empty(); }
    size_t size() const { return text_.size(); }
    // Column (1-based) of character i; one past the end gives the column after the last.
    int column(size_t i) const;

    LocatedText sub(size_t from, size_t count = std::string::npos) const;
    LocatedText withoutSpaces() const;
    // Pieces between every occurrence of `separator`, empty pieces included.
    std::vector<LocatedText> split(const std::string& separator) const;
    // Leading and trailing spaces removed.
    LocatedText trimmed() const;

private:
    std::string text_;
    std::vector<int> columns_;
    int endColumn_ = 1;
};

}  // namespace lab
