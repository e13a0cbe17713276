/*
 * Cuts and squeezes text while carrying a column number for each character, so text_ and columns_
 * must stay equally long. split and trimmed do their cutting through sub, which keeps both in
 * step.
 */
#include "lab/located_text.h"

#include <cstddef>

namespace lab {

LocatedText::LocatedText(std::string text, const int firstColumn) : text_(std::move(text)) {
    columns_.reserve(text_.size());
    for (size_t i = 0; i < text_.size(); ++i) columns_.push_back(firstColumn + static_cast<int>(i));
    // "ab" starting at column 5 gets the columns 5 and 6, and the end column 7.
    endColumn_ = firstColumn + static_cast<int>(text_.size());
}

int LocatedText::column(const size_t i) const { return i < columns_.size() ? columns_[i] : endColumn_; }

LocatedText LocatedText::sub(const size_t from, const size_t count) const {
    LocatedText piece;
    // Clamping makes a start past the end give an empty piece, where substr alone would throw.
    const size_t start = std::min(from, text_.size());
    const size_t length = std::min(count, text_.size() - start);
    piece.text_ = text_.substr(start, length);
    const auto first = columns_.begin() + static_cast<std::ptrdiff_t>(start);
    piece.columns_.assign(first, first + static_cast<std::ptrdiff_t>(length));
    // Taken from the source, not counted on: "a b" squeezed to "ab" has columns 1 and 3, so its
    // first character alone ends at 3.
    piece.endColumn_ = column(start + length);
    return piece;
}

LocatedText LocatedText::withoutSpaces() const {
    LocatedText squeezed;
    for (size_t i = 0; i < text_.size(); ++i) {
        if (text_[i] == ' ') continue;
        squeezed.text_ += text_[i];
        squeezed.columns_.push_back(columns_[i]);
    }
    squeezed.endColumn_ = endColumn_;
    return squeezed;
}

std::vector<LocatedText> LocatedText::split(const std::string& separator) const {
    std::vector<LocatedText> pieces;
    size_t start = 0;
    for (size_t found = text_.find(separator); found != std::string::npos; found = text_.find(separator, start)) {
        pieces.push_back(sub(start, found - start));
        // "a,,b" split at "," gives "a", "" and "b".
        start = found + separator.size();
    }
    pieces.push_back(sub(start));
    return pieces;
}

LocatedText LocatedText::trimmed() const {
    const size_t first = text_.find_first_not_of(' ');
    if (first == std::string::npos) return sub(text_.size());
    const size_t last = text_.find_last_not_of(' ');
    return sub(first, last - first + 1);
}

}  // namespace lab
