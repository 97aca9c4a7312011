// Loads Camera Setting Files whose one list holds many entries, as the window
// thread does when the operator picks a camera, and prints how long it takes.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/model/each_lumora.h"

int main() {
    char folder[] = "/tmp/lumora_bench_XXXXXX";
    if (!mkdtemp(folder)) return 1;
    std::printf("Camera Setting File with one long list\n");
    for (const int entries : {1000, 20000, 100000}) {
        const std::string path = std::string(folder) + "/long.ini";
        {
            std::ofstream out(path, std::ios::binary);
            out << "[CK]\r\nType=4\r\n";
            for (int i = 0; i < entries; ++i)
                out << "Text" << i << "=t" << i << "\r\nValue" << i << '=' << i << "\r\n";
        }
        clEachLumora camera;
        const auto start = std::chrono::steady_clock::now();
        camera.LoadCameraFile(path);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        std::printf("  %6d entries: %9.1f ms\n", entries, took.count());
        unlink(path.c_str());
    }
    rmdir(folder);
    std::printf("  target: 100000 entries well under a second\n");
    return 0;
}
