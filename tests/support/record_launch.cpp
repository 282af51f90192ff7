// Stands in for the simulator in launch tests: writes the directory it was started in and
// its arguments into "launch-record.txt" in that directory, then exits. Plain C++ without
// Qt, so that a copy of it runs from any folder.
#include <filesystem>
#include <fstream>

int main(int argc, char **argv)
{
    const std::filesystem::path directory = std::filesystem::current_path();
    const auto part = directory / "launch-record.part";
    {
        std::ofstream out(part, std::ios::binary);
        const auto utf8 = directory.u8string();
        out.write(reinterpret_cast<const char *>(utf8.data()), std::streamsize(utf8.size()));
        out << '\n';
        for (int i = 1; i < argc; ++i)
            out << argv[i] << '\n';
    }
    // Renamed when whole, so the test never reads half a record.
    std::filesystem::rename(part, directory / "launch-record.txt");
    return 0;
}
