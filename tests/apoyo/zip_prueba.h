// ZipPrueba: writes a small zip archive with stored (uncompressed) entries, the
// kind of resource pack the game mounts, so tests build their packs on the fly.
#pragma once
#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

class ZipPrueba {
public:
    void agregar(std::string nombre, std::string contenido) {
        _entradas.emplace_back(std::move(nombre), std::move(contenido));
    }

    // Builds the whole archive in memory in one pass: each entry's local header and data go to
    // `o`, while its directory record gathers in `central`, which is appended once every entry is
    // placed. Both records must carry the same CRC and sizes, and since entries are stored, the
    // packed and plain sizes are equal.
    std::string bytes() const {
        std::string o, central;
        for (auto& [nombre, datos] : _entradas) {
            std::uint32_t crc = crc32(datos);
            // Taken before the local header is appended, so it points at that header. With a first
            // entry "a" holding "hello", the second one starts at 30 + 1 + 5 = 36.
            std::uint32_t desplazamiento = static_cast<std::uint32_t>(o.size());
            // Local header.
            u32(o, 0x04034b50); u16(o, 20); u16(o, 0); u16(o, 0); u16(o, 0); u16(o, 0x21);
            u32(o, crc); u32(o, n(datos)); u32(o, n(datos)); u16(o, n(nombre)); u16(o, 0);
            o += nombre;
            o += datos;
            // Central directory entry.
            u32(central, 0x02014b50); u16(central, 20); u16(central, 20); u16(central, 0); u16(central, 0);
            u16(central, 0); u16(central, 0x21); u32(central, crc); u32(central, n(datos)); u32(central, n(datos));
            u16(central, n(nombre)); u16(central, 0); u16(central, 0); u16(central, 0); u16(central, 0);
            u32(central, 0); u32(central, desplazamiento);
            central += nombre;
        }
        std::uint32_t inicio_central = static_cast<std::uint32_t>(o.size());
        o += central;
        u32(o, 0x06054b50); u16(o, 0); u16(o, 0);
        // The entry counts are 16-bit fields, so an archive made here can name at most 65535
        // entries.
        u16(o, static_cast<std::uint16_t>(_entradas.size())); u16(o, static_cast<std::uint16_t>(_entradas.size()));
        u32(o, n(central)); u32(o, inicio_central); u16(o, 0);
        return o;
    }

    bool guardar(const std::string& ruta) const {
        std::ofstream f(ruta, std::ios::binary);
        f << bytes();
        return static_cast<bool>(f);
    }

private:
    static std::uint32_t n(const std::string& s) { return static_cast<std::uint32_t>(s.size()); }
    static void u16(std::string& o, std::uint32_t v) {
        o += static_cast<char>(v & 0xff);
        o += static_cast<char>((v >> 8) & 0xff);
    }
    // Low half first, as zip is little-endian: 0x04034b50 comes out as the bytes 50 4b 03 04, "PK"
    // and two marks.
    static void u32(std::string& o, std::uint32_t v) {
        u16(o, v & 0xffff);
        u16(o, v >> 16);
    }
    // Bitwise CRC-32 with no table: `0u - (c & 1u)` is all ones when the low bit is set and zero
    // otherwise, so the polynomial is applied without a branch.
    static std::uint32_t crc32(const std::string& s) {
        std::uint32_t c = 0xffffffffu;
        for (unsigned char b : s) {
            c ^= b;
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
        }
        return ~c;
    }

    std::vector<std::pair<std::string, std::string>> _entradas;
};
