/*
 * Checks JniSignature::parse from both sides: a table of JNI method descriptors with the parameter
 * and result types they must give, and a list of texts it must refuse with an empty optional. The
 * table also fixes canPass, which turns false once a parameter is Other, and canReturn, which
 * depends on the result alone.
 */
#include "engine/backend/jni/jni_signature.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::JniSignature;
using engine::JniType;
using Types = std::vector<JniType>;

struct Parsed {
    const char* text;
    Types params;
    JniType result;
    bool canPass;
    bool canReturn;
};

TEST(JniSignature, ReadsEachParameterAndTheResult) {
    // Arrays and primitives other than int and boolean read as Other here, so "()[I" passes its
    // empty parameter list but cannot return, while "([[Ljava/lang/String;D)V" fails only on its
    // parameters.
    const std::vector<Parsed> cases = {
        {"()V", {}, JniType::Void, true, true},
        {"(II)I", {JniType::Int, JniType::Int}, JniType::Int, true, true},
        {"(ZI)Z", {JniType::Boolean, JniType::Int}, JniType::Boolean, true, true},
        {"()Ljava/lang/Object;", {}, JniType::Object, true, true},
        {"(Ljava/lang/String;[IJ)V", {JniType::Object, JniType::Other, JniType::Other}, JniType::Void, false, true},
        {"([[Ljava/lang/String;D)V", {JniType::Other, JniType::Other}, JniType::Void, false, true},
        {"()[I", {}, JniType::Other, true, false},
        {"(BCSF)J", {JniType::Other, JniType::Other, JniType::Other, JniType::Other}, JniType::Other, false, false},
    };
    for (const Parsed& c : cases) {
        const std::optional<JniSignature> signature = JniSignature::parse(c.text);
        ASSERT_TRUE(signature) << c.text;
        EXPECT_EQ(signature->params, c.params) << c.text;
        EXPECT_EQ(signature->result, c.result) << c.text;
        EXPECT_EQ(signature->canPass(), c.canPass) << c.text;
        EXPECT_EQ(signature->canReturn(), c.canReturn) << c.text;
    }
}

TEST(JniSignature, RefusesWhatIsNoMethodSignature) {
    for (const std::string text : {"", "V", "I", "(", "(I", "()", "II)V", "(Q)V", "(V)V", "(L;)V", "(Ljava/lang/String)V",
                                   "()VV", "()IV", "([)V", "()Ljava/lang/Object"}) {
        EXPECT_EQ(JniSignature::parse(text), std::nullopt) << text;
    }
}

}  // namespace
