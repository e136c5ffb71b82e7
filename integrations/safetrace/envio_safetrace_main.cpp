// The program that makes one call of the traceability sender library for the module, in a process of
// its own: the module waits for it a bounded time and stops it if it does not answer, which a call
// made inside the host program would not allow.
//
// It reads from its standard input five fields, each as its length in decimal digits, a line feed
// and its bytes: the library's path, the service's address, the XML, the user and the password. It
// writes the sender's answer to its standard output and ends with 0; with 1 when the sender
// answered nothing; with 3 and the loader's message when the library does not load; with 4 and the
// loader's message when the library lacks its call; with 2 when its input is not as described.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace {

// All of the standard input, or false when it cannot be read or is longer than limite.
bool leTudo(std::string& out, std::size_t limite) {
    char bloco[65536];
    for (;;) {
        const ssize_t n = read(0, bloco, sizeof bloco);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        out.append(bloco, std::size_t(n));
        if (out.size() > limite) return false;
    }
}

// The fields of the input, or none when it is not made of exactly five.
std::vector<std::string> campos(const std::string& entrada) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < entrada.size()) {
        const std::size_t fim = entrada.find('\n', pos);
        if (fim == std::string::npos || fim == pos || fim - pos > 10) return {};
        std::size_t tamanho = 0;
        for (std::size_t i = pos; i < fim; ++i) {
            if (entrada[i] < '0' || entrada[i] > '9') return {};
            tamanho = tamanho * 10 + std::size_t(entrada[i] - '0');
        }
        if (tamanho > entrada.size() - fim - 1) return {};
        out.push_back(entrada.substr(fim + 1, tamanho));
        pos = fim + 1 + tamanho;
    }
    if (out.size() != 5) return {};
    return out;
}

bool escreveTudo(int fd, const char* p, std::size_t falta) {
    while (falta > 0) {
        const ssize_t n = write(fd, p, falta);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        falta -= std::size_t(n);
    }
    return true;
}

// Ends without running anything more of this program or of the library (its exit handlers may
// wait for what will not come): the answer is already written.
[[noreturn]] void termina(int fd, const char* texto, int saida) {
    if (texto && !escreveTudo(fd, texto, std::strlen(texto))) saida = 2;
    _exit(saida);
}

}  // namespace

int main() {
    // The answer goes to a descriptor of its own; what the library prints goes to the error output,
    // so that it never mixes with the answer.
    const int resposta = dup(1);
    if (resposta < 0 || dup2(2, 1) < 0) _exit(2);
    std::string entrada;
    if (!leTudo(entrada, std::size_t(256) * 1024 * 1024)) _exit(2);
    const std::vector<std::string> c = campos(entrada);
    if (c.empty()) _exit(2);
    std::string().swap(entrada);

    void* biblioteca = dlopen(c[0].c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!biblioteca) {
        const char* erro = dlerror();
        termina(resposta, erro ? erro : "dlopen", 3);
    }
    dlerror();
    using EnvioXML = const char* (*)(const char*, const char*, const char*, const char*);
    const auto envioXML = reinterpret_cast<EnvioXML>(dlsym(biblioteca, "envioXML"));
    if (!envioXML) {
        const char* erro = dlerror();
        termina(resposta, erro ? erro : "envioXML", 4);
    }
    const char* texto = envioXML(c[1].c_str(), c[2].c_str(), c[3].c_str(), c[4].c_str());
    termina(resposta, texto, texto ? 0 : 1);
}
