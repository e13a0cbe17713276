#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// The kinds of value a method signature names, as far as the bridge cares.
enum class JniType { Void, Boolean, Int, Object, Other };

// A JNI method signature such as "(II)Z", read into its parameter and result
// kinds. Every Java type parses; whether the bridge can pass it is asked apart.
struct JniSignature {
    std::vector<JniType> params;
    JniType result = JniType::Void;

    // nullopt when `text` is not a well-formed method signature.
    static std::optional<JniSignature> parse(std::string_view text);

    // The bridge hands ints (as int or boolean) in and takes nothing, a
    // boolean, an int or an object back.
    bool canPass() const;
    bool canReturn() const { return result != JniType::Other; }
};

}  // namespace engine
