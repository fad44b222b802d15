/*
 * Digests go through OpenSSL's EVP calls and come out through hex: memory is hashed in one call, a
 * file piece by piece. The text and user-data variants only adapt their argument and pass it on.
 * Failure is an empty string for digests of memory and nullopt for the rest.
 */
#include "motor/plataforma/cripto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "motor/plataforma/datos_usuario.h"
#include "motor/base/log.h"

namespace motor {

std::string Cripto::hex(std::span<const std::uint8_t> datos) {
    static const char DIGITOS[] = "0123456789abcdef";
    std::string s;
    s.reserve(datos.size() * 2);
    for (std::uint8_t b : datos) {
        // High half first: the byte 0xA7 gives 10 and 7, so "a7".
        s += DIGITOS[b >> 4];
        s += DIGITOS[b & 15];
    }
    return s;
}

std::string Cripto::sha256(std::span<const std::uint8_t> datos) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (!EVP_Digest(datos.data(), datos.size(), md, &n, EVP_sha256(), nullptr)) {
        error("[cripto] fallo el resumen SHA-256");
        return {};
    }
    return hex({md, n});
}

std::string Cripto::sha256_texto(std::string_view texto) {
    return sha256({reinterpret_cast<const std::uint8_t*>(texto.data()), texto.size()});
}

std::optional<std::string> Cripto::sha256_archivo(const std::string& ruta) {
    // The deleter closes the file on each of the early returns below.
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(ruta.c_str(), "rbe"), &std::fclose);
    if (!f) {
        avisar("[cripto] no se pudo abrir " + ruta + ": " + std::strerror(errno));
        return std::nullopt;
    }
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || !EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr)) return std::nullopt;
    std::vector<unsigned char> buf(1 << 16);
    for (;;) {
        std::size_t n = std::fread(buf.data(), 1, buf.size(), f.get());
        if (n > 0 && !EVP_DigestUpdate(ctx.get(), buf.data(), n)) return std::nullopt;
        // A short read means the end or an error, told apart by ferror below. A file of exactly
        // 65536 bytes takes a second read of 0 bytes; an empty file gets the digest of no bytes.
        if (n < buf.size()) break;
    }
    if (std::ferror(f.get())) {
        avisar("[cripto] error al leer " + ruta);
        return std::nullopt;
    }
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int largo = 0;
    if (!EVP_DigestFinal_ex(ctx.get(), md, &largo)) return std::nullopt;
    return hex({md, largo});
}

std::optional<std::string> Cripto::sha256_datos(std::string_view ruta_datos) {
    auto r = DatosUsuario::global().ruta_real(ruta_datos);
    // A path refused by the checks of ruta_real never reaches fopen.
    if (!r) return std::nullopt;
    return sha256_archivo(*r);
}

std::optional<std::vector<std::uint8_t>> Cripto::bytes_aleatorios(std::size_t n) {
    // RAND_bytes takes an int count, so this limit keeps the cast below in range. Zero is valid
    // and gives an empty vector, not nullopt.
    if (n > (1u << 30)) {
        error("[cripto] demasiados bytes aleatorios pedidos");
        return std::nullopt;
    }
    std::vector<std::uint8_t> b(n);
    if (n > 0 && RAND_bytes(b.data(), static_cast<int>(n)) != 1) {
        error("[cripto] el generador seguro no dio bytes");
        return std::nullopt;
    }
    return b;
}

}  // namespace motor
