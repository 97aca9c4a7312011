#pragma once
// A test host of the Camera Link port plug-in: a temporary program folder
// holding copies of the plug-in and its setup library (so the plug-in's log
// lands there), the host's INI file, the host record, and the fake Camera
// Link serial libraries copied in under names of their own.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "app/ports/lumora_plugin.h"
#include "fake_clser_control.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/text.h"

namespace clplugin_test {

constexpr char kChannel[] = "CAMERA_COMM_Ch00";
constexpr char kApiSection[] = "Camera Link API";
constexpr char kRateKey[] = "CL V1.1 Bits per Second";
constexpr auto kWait = std::chrono::seconds(20);

// What the port hands to the host's receive callback.
class Received {
public:
    static void Callback(const unsigned char* data, unsigned int length, void* user) {
        auto* self = static_cast<Received*>(user);
        std::lock_guard guard(self->lock_);
        self->bytes_.append(reinterpret_cast<const char*>(data), length);
        self->chunks_.push_back(length);
        self->cv_.notify_all();
    }
    bool WaitFor(size_t n) {
        std::unique_lock guard(lock_);
        return cv_.wait_for(guard, kWait, [&] { return bytes_.size() >= n; });
    }
    std::string Bytes() {
        std::lock_guard guard(lock_);
        return bytes_;
    }
    std::vector<unsigned> Chunks() {
        std::lock_guard guard(lock_);
        return chunks_;
    }

private:
    std::mutex lock_;
    std::condition_variable cv_;
    std::string bytes_;
    std::vector<unsigned> chunks_;
};

class PlugInHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        fakeclser::Reset();
        std::string pattern = (std::filesystem::temp_directory_path() / "clplugin_XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        folder_ = pattern + "/";
        for (const char* file : {LUMORA02CL_FILE, BREVIK_FILE})
            std::filesystem::copy_file(file, folder_ + std::filesystem::path(file).filename().string());
        ini_ = folder_ + "Lumora02_00.ini";
        appDirW_ = platform::Utf8ToUtf16(folder_);
        iniW_ = platform::Utf8ToUtf16(ini_);
        host_.SendTimeout = 20000;
        host_.AppDir = appDirW_.c_str();
        host_.IniPath = iniW_.c_str();
        host_.CommSection = sectionW_.c_str();
    }

    void TearDown() override {
        if (ports_ && ports_->IsConnected()) ports_->Disconnect();
        if (ports_) ports_->Term();
        if (module_) ::dlclose(module_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Copies a fake library ("libclserfull.so", ...) into the folder.
    std::string CopyFake(const std::string& fixture, const std::string& as) {
        std::filesystem::copy_file(std::string(FAKECLSER_DIR) + "/" + fixture, folder_ + as);
        return folder_ + as;
    }
    // The channel section's choice of library and serial index.
    void Choose(const std::string& path, int32_t index) {
        platform::IniWriteString(ini_, kChannel, "CameraLink DLL", path);
        platform::IniWriteInt(ini_, kChannel, "CameraLink Serial Index", index);
    }
    void SetRate(const std::string& portName, int32_t bitsPerSecond) {
        platform::IniWriteInt(ini_, portName, kRateKey, bitsPerSecond);
    }

    // Loads the plug-in as the host does and takes its interface.
    void Load() {
        module_ = ::dlopen((folder_ + "Lumora02CL.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_TRUE(module_) << ::dlerror();
        entry_ = reinterpret_cast<GetLumoraInterfaceWFunc>(::dlsym(module_, "GetLumoraInterfaceW"));
        ASSERT_TRUE(entry_);
        iface_ = entry_(&host_);
        ASSERT_TRUE(PlugInTableComplete(iface_));
        ports_ = iface_->GetSelectedPortIF();
        ASSERT_TRUE(PortTableComplete(ports_));
    }
    std::string PortName() const { return platform::Utf16ToUtf8(iface_->GetPortName()); }

    // The host's order of calls for a connection.
    int Connect() {
        ports_->SetRecvCallback(&Received::Callback, &received_);
        ports_->Init();
        return ports_->Connect();
    }
    void Disconnect() {
        ports_->Disconnect();
        ports_->Term();
    }

    // The plug-in's log without the time stamps.
    std::vector<std::string> LogLines() const {
        std::string bytes;
        platform::ReadWholeFile(folder_ + "Lumora02CLLog.txt", bytes);
        std::vector<std::string> lines;
        size_t start = 0;
        for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
            const std::string line = bytes.substr(start, end - start);
            lines.push_back(line.size() > 20 ? line.substr(20) : line);
        }
        return lines;
    }

    std::string folder_;
    std::string ini_;
    std::u16string appDirW_, iniW_, sectionW_ = u"CAMERA_COMM_Ch00";
    PlugInHostInfo host_{};
    void* module_ = nullptr;
    GetLumoraInterfaceWFunc entry_ = nullptr;
    const PlugInIF* iface_ = nullptr;
    const PortIF* ports_ = nullptr;
    Received received_;
};

}  // namespace clplugin_test
