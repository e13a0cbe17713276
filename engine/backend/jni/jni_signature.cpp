#include "engine/backend/jni/jni_signature.h"

#include <algorithm>

namespace engine {

namespace {

// Reads one field type at the front of `text` and drops it; nullopt when there is none.
std::optional<JniType> takeFieldType(std::string_view& text) {
    if (text.empty()) return std::nullopt;
    const char letter = text.front();
    text.remove_prefix(1);
    switch (letter) {
        case 'Z': return JniType::Boolean;
        case 'I': return JniType::Int;
        case 'B':
        case 'C':
        case 'S':
        case 'J':
        case 'F':
        case 'D': return JniType::Other;
        case 'L': {
            const std::size_t end = text.find(';');
            if (end == 0 || end == std::string_view::npos) return std::nullopt;
            text.remove_prefix(end + 1);
            return JniType::Object;
        }
        case '[': {
            // An array is an object, but not one the bridge can hand back.
            if (!takeFieldType(text)) return std::nullopt;
            return JniType::Other;
        }
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<JniSignature> JniSignature::parse(std::string_view text) {
    if (text.empty() || text.front() != '(') return std::nullopt;
    text.remove_prefix(1);
    JniSignature signature;
    while (!text.empty() && text.front() != ')') {
        const std::optional<JniType> param = takeFieldType(text);
        if (!param) return std::nullopt;
        signature.params.push_back(*param);
    }
    if (text.empty()) return std::nullopt;
    text.remove_prefix(1);
    // Void is accepted here alone, so "(V)I" fails; `result` already defaults to Void.
    if (text == "V") return signature;
    const std::optional<JniType> result = takeFieldType(text);
    // Leftover text, as in "()II", makes the signature malformed.
    if (!result || !text.empty()) return std::nullopt;
    signature.result = *result;
    return signature;
}

bool JniSignature::canPass() const {
    return std::all_of(params.begin(), params.end(),
                       [](const JniType type) { return type == JniType::Int || type == JniType::Boolean; });
}

}  // namespace engine
