// Cripto: SHA-256 digests and cryptographic random bytes (OpenSSL).
// Digests are given as 64 lower-case hexadecimal digits. Every call may be
// made from any thread.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace motor {

class Cripto {
public:
    static std::string sha256(std::span<const std::uint8_t> datos);
    static std::string sha256_texto(std::string_view texto);
    // Of a file by its real path, read in pieces; nothing when it cannot be read.
    static std::optional<std::string> sha256_archivo(const std::string& ruta);
    // Of a file of the user data folder.
    static std::optional<std::string> sha256_datos(std::string_view ruta_datos);

    // `n` bytes from the system's secure generator; nothing when it fails.
    static std::optional<std::vector<std::uint8_t>> bytes_aleatorios(std::size_t n);

    // Lower-case hexadecimal text of some bytes.
    static std::string hex(std::span<const std::uint8_t> datos);
};

}  // namespace motor
