// Writes the made-up demonstration data as a source text for
// `dovudir-data build`, to standard output or to the file named.

#include <fstream>
#include <iostream>
#include <string_view>

#include "demo_data.h"

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h"))) {
        std::cerr << "usage: dovudir-demo-data [OUTPUT]\n"
                     "Writes the made-up demonstration data source (UTF-8) for `dovudir-data build`.\n";
        return 2;
    }
    if (argc == 1) {
        dovudir::demo::writeDemoSource(std::cout);
        return std::cout.flush() ? 0 : 1;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    if (!out) {
        std::cerr << "dovudir-demo-data: cannot write " << argv[1] << "\n";
        return 1;
    }
    dovudir::demo::writeDemoSource(out);
    out.close();
    if (!out) {
        std::cerr << "dovudir-demo-data: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
