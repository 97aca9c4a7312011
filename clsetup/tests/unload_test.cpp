// Unloading the setup library itself: libraries without an open port go with
// it, a library with an open port stays (a receive thread may run in it).
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "clsetup/brevik.h"
#include "clsetup/tests/test_folder.h"
#include "fake_clser_control.h"

namespace {

using brevik_test::TestFolder;

TEST(BrevikUnload, KeepsOnlyLibrariesWithOpenPortsLoaded) {
    fakeclser::Reset();
    TestFolder folder;
    // A copy of the setup library is an instance of its own, with its own registry.
    std::filesystem::copy_file(BREVIK_LIBRARY, folder.File("libBrevik.so"));
    void* brevik = ::dlopen(folder.File("libBrevik.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(brevik, nullptr) << ::dlerror();
    auto getStat = reinterpret_cast<decltype(&BrvkGetDLLStatW)>(::dlsym(brevik, "BrvkGetDLLStatW"));
    auto open = reinterpret_cast<decltype(&BrvkSafeSerialInit)>(::dlsym(brevik, "BrvkSafeSerialInit"));
    ASSERT_TRUE(getStat && open);

    clCLSerDLLStat* withPort = getStat(folder.CopyFake("libclserfull.so", "libclsera.so").c_str());
    clCLSerDLLStat* withoutPort = getStat(folder.CopyFake("libclserfull.so", "libclserb.so").c_str());
    ASSERT_TRUE(withPort && withoutPort);
    void* ref = nullptr;
    int32_t cl = 0;
    ASSERT_EQ(open(withPort, 0, &ref, &cl), 0);
    fakeclser::SetInitResult(-1);  // loaded, but no port open
    ASSERT_EQ(open(withoutPort, 0, &ref, &cl), 1);
    ASSERT_EQ(fakeclser::Loads() - fakeclser::Unloads(), 2);

    ASSERT_EQ(::dlclose(brevik), 0);
    EXPECT_EQ(fakeclser::Loads() - fakeclser::Unloads(), 1);
    // The open port's record and functions stay usable.
    ASSERT_NE(withPort->clGetNumBytesAvail, nullptr);
    uint32_t waiting = 99;
    EXPECT_EQ(withPort->clGetNumBytesAvail(ref, &waiting), 0);
    EXPECT_EQ(waiting, 0u);
}

}  // namespace
