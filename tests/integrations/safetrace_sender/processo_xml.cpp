// A library in the sender's place that tells of the process its call runs in, sending nothing: how
// many network (IPv4 or IPv6) sockets the process holds, and its command line, as
// "<sockets>|<command line>" with the arguments joined by spaces.
#include <dirent.h>
#include <sys/socket.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string resposta;

int socketsDeRede() {
    int n = 0;
    DIR* d = opendir("/proc/self/fd");
    if (!d) return -1;
    while (const dirent* e = readdir(d)) {
        const int fd = std::atoi(e->d_name);
        if (e->d_name[0] < '0' || e->d_name[0] > '9' || fd == dirfd(d)) continue;
        sockaddr_storage endereco{};
        socklen_t tamanho = sizeof endereco;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&endereco), &tamanho) == 0 &&
            (endereco.ss_family == AF_INET || endereco.ss_family == AF_INET6))
            ++n;
    }
    closedir(d);
    return n;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const char* envioXML(const char*, const char*, const char*,
                                                                       const char*) {
    std::ifstream f("/proc/self/cmdline", std::ios::binary);
    std::string linha((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    for (char& c : linha)
        if (c == '\0') c = ' ';
    resposta = std::to_string(socketsDeRede()) + "|" + linha;
    return resposta.c_str();
}
