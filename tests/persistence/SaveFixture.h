#pragma once

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "engine/core/Clock.h"
#include "engine/storage/Storage.h"
#include "engine/storage/TempFolder.h"
#include "persistence/FakeSavable.h"

namespace Persistence::testing {

// A fresh persistent-data folder, a stopped wall clock and the helpers that look at files from outside.
class SaveFixture : public ::testing::Test {
protected:
    static constexpr int64_t TIME = 638000000000000000;

    void SetUp() override {
        engine::Storage::Init("", "", _folder.Path());
        engine::Clock::SetSource([] { return TIME; });
    }
    void TearDown() override {
        engine::Clock::SetSource({});
        engine::Storage::Shutdown();
    }

    std::filesystem::path File(const std::string& name) const { return _folder.Path() / name; }
    std::vector<std::string> Files() const { return _folder.List(); }

    std::string ReadBytes(const std::string& name) const {
        std::string bytes;
        EXPECT_TRUE(engine::Storage::ReadFile(File(name), bytes)) << name;
        return bytes;
    }
    void WriteBytes(const std::string& name, const std::string& bytes) const {
        ASSERT_TRUE(engine::Storage::WriteFileAtomic(File(name), bytes)) << name;
    }

    // Runs a shell command; its standard output, or a test failure.
    static std::string Run(const std::string& command) {
        std::string output;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr) {
            ADD_FAILURE() << "cannot run " << command;
            return output;
        }
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            output.append(buffer, n);
        }
        EXPECT_EQ(::pclose(pipe), 0) << command;
        return output;
    }

    // The key and IV as the openssl tool wants them, computed by the tool itself.
    static std::string Md5Hex(const std::string& password) {
        return Run("printf '%s' '" + password + "' | openssl dgst -md5 -r").substr(0, 32);
    }
    std::string OpensslCipher(const std::string& direction, const std::string& password) const {
        const std::string hex = Md5Hex(password);
        return "openssl enc " + direction + " -aes-128-cbc -K " + hex + " -iv " + hex + " -base64 -A";
    }
    // The plaintext of a save file, decrypted by the openssl tool.
    std::string OpensslDecrypt(const std::string& name, const std::string& password) const {
        return Run(OpensslCipher("-d", password) + " -in '" + File(name).string() + "'");
    }
    // A save file made by the openssl tool from a plaintext.
    void OpensslEncrypt(const std::string& name, const std::string& plain,
                        const std::string& password) const {
        const std::filesystem::path input = File("plain.bin");
        WriteBytes("plain.bin", plain);
        Run(OpensslCipher("-e", password) + " -in '" + input.string() + "' -out '" + File(name).string() +
            "'");
        std::filesystem::remove(input);
    }

    // The 4-byte little-endian length in front of the document.
    static std::string Framed(const std::string& json) {
        std::string plain(4, '\0');
        const auto length = static_cast<uint32_t>(json.size());
        for (size_t i = 0; i < 4; ++i) {
            plain[i] = static_cast<char>((length >> (8 * i)) & 0xFFu);
        }
        return plain + json;
    }

    engine::testing::TempFolder _folder;
};

} // namespace Persistence::testing
