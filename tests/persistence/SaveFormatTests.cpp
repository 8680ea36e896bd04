/*
 * Checks the layers of a save text: a length prefix and the JSON are encrypted with AES-128-CBC
 * and written as one line of base64. The openssl command line tool gives an independent result,
 * both for comparing encoded text byte for byte and for building files with a wrong length inside.
 * It therefore has to be installed where these tests run.
 */
#include <gtest/gtest.h>
#include <string>

#include "persistence/SaveFixture.h"
#include "persistence/SaveFormat.h"
#include "persistence/SaveFormatError.h"

namespace {

using Persistence::SaveFormat;
using Persistence::SaveFormatError;

constexpr const char* PASSWORD = "mild.pantoux";

class SaveFormatLayers : public Persistence::testing::SaveFixture {};

// Lengths around the 16-byte block (4 of them taken by the length prefix) and a non-ASCII password.
TEST_F(SaveFormatLayers, EncodeMatchesTheOpensslToolAndDecodesBack) {
    const struct {
        std::string json;
        std::string password;
    } cases[] = {
        {"", PASSWORD},
        {"{}", PASSWORD},
        {"[1,2,3,4,5,6]", PASSWORD},
        {"[1,2,3,4,5,67]", PASSWORD},
        {"{\"name\":\"caf\xc3\xa9 \xe2\x82\xac\"}", PASSWORD},
        {std::string(1000, 'x'), "p\xc3\xa4ssw\xc3\xb6rd"},
        {"{}", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json.substr(0, 20) + " / " + c.password);
        const std::string text = SaveFormat::Encode(c.json, c.password);
        // Key and IV both come from the password alone, so the same input gives the same text and
        // the two results can be compared directly.
        OpensslEncrypt("expected", Framed(c.json), c.password);
        EXPECT_EQ(text, ReadBytes("expected"));
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(SaveFormat::Decode(text, c.password), c.json);
    }
}

TEST_F(SaveFormatLayers, ATrailingLineBreakIsToleratedAndTrailingBytesAfterTheDocumentIgnored) {
    EXPECT_EQ(SaveFormat::Decode(SaveFormat::Encode("{}", PASSWORD) + "\r\n", PASSWORD), "{}");
    // The prefix says 2, so the four bytes after the braces are never part of the result.
    OpensslEncrypt("longer", Framed("{}") + "tail", PASSWORD);
    EXPECT_EQ(SaveFormat::Decode(ReadBytes("longer"), PASSWORD), "{}");
}

TEST_F(SaveFormatLayers, EveryBrokenLayerThrowsSayingWhy) {
    const std::string good = SaveFormat::Encode("{\"Time\":1}", PASSWORD);
    // The size is given because the literal contains zero bytes. Read as a little-endian signed
    // number, 00 00 00 80 is -2147483648.
    OpensslEncrypt("negative", std::string("\x00\x00\x00\x80{}", 6), PASSWORD);
    OpensslEncrypt("past", Framed("{}").replace(0, 1, 1, '\x03'), PASSWORD);
    OpensslEncrypt("short", std::string("\x01\x00", 2), PASSWORD);
    // The good text is 10 bytes of JSON and 4 of length, padded to one 16-byte block, so 24
    // characters. Its first 20 characters are valid base64 but only 15 bytes. The two padding
    // cases keep the length a multiple of 4, so that only the padding is at fault.
    const struct {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"empty", "", "not a whole number"},
        {"bad character", "AAA*" + good.substr(4), "bad character at 3"},
        {"padding in the middle", good.substr(0, 2) + "==" + good.substr(4), "bad character at 2"},
        {"three padding characters", good.substr(0, good.size() - 4) + "A===", "bad character"},
        {"not a multiple of 4", good.substr(1), "not a multiple of 4"},
        {"not whole blocks", good.substr(0, 20), "not a whole number of 16-byte blocks"},
        {"wrong password", SaveFormat::Encode("{\"Time\":1}", "lupa.wintrom"), ""},
        {"negative length", ReadBytes("negative"), "the length -2147483648 does not fit"},
        {"length past the data", ReadBytes("past"), "the length 3 does not fit the 2 bytes"},
        {"too short for a length", ReadBytes("short"), "too short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            SaveFormat::Decode(c.text, PASSWORD);
            // A wrong key passes the padding check about once in 256 tries, then fails further in.
            ADD_FAILURE() << "expected a SaveFormatError";
        } catch (const SaveFormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
}

} // namespace
