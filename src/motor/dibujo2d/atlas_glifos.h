// AtlasGlifos: rasterised glyphs packed into one-channel texture pages, keyed
// by font (and weight), glyph, size and outline width. Sizes change every
// frame in animations, so the atlas is a cache: when every page is full the
// page used least recently is emptied and refilled (the owner is told first
// so it can draw what still points at it). Main thread, GL context current.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace motor {

class FuenteFT;
class Textura;

struct EntradaGlifo {
    int pagina = -1;       // -1: nothing to draw (space, failed or too large)
    int x = 0, y = 0;      // texel of the bitmap's top-left corner
    int ancho = 0, alto = 0;
    int izquierda = 0;     // pen to the bitmap's left edge
    int arriba = 0;        // baseline up to the bitmap's top edge
};

class AtlasGlifos {
public:
    explicit AtlasGlifos(int lado = 1024, int max_paginas = 4);
    ~AtlasGlifos();
    AtlasGlifos(const AtlasGlifos&) = delete;
    AtlasGlifos& operator=(const AtlasGlifos&) = delete;

    // Called before a page is emptied to make room.
    std::function<void()> antes_de_vaciar;

    // The glyph, rasterised now when it is not cached.
    const EntradaGlifo& glifo(const FuenteFT& f, unsigned indice, int tam, int contorno);
    const std::shared_ptr<Textura>& pagina(int i) const { return _paginas[static_cast<std::size_t>(i)].textura; }
    int lado() const { return _lado; }

    // Marks the start of a frame (for the least-recently-used choice).
    void nuevo_cuadro() { ++_cuadro; }
    void vaciar();

    std::size_t glifos() const { return _mapa.size(); }
    int paginas() const { return static_cast<int>(_paginas.size()); }
    int vaciados() const { return _vaciados; }
    // Glyphs rasterised so far (cache misses).
    std::uint64_t rasterizados() const { return _rasterizados; }

private:
    struct Clave {
        std::uint64_t fuente;
        unsigned indice;
        int tam;
        int contorno;
        bool operator==(const Clave&) const = default;
    };
    struct Hash {
        std::size_t operator()(const Clave& k) const {
            std::uint64_t h = k.fuente * 0x9E3779B97F4A7C15ull;
            h ^= (static_cast<std::uint64_t>(k.indice) << 20) ^ (static_cast<std::uint64_t>(k.tam) << 8) ^
                 static_cast<std::uint64_t>(k.contorno);
            h *= 0xBF58476D1CE4E5B9ull;
            return static_cast<std::size_t>(h ^ (h >> 31));
        }
    };
    struct Estante {
        int y, alto, x;
    };
    struct Pagina {
        std::shared_ptr<Textura> textura;
        std::vector<Estante> estantes;
        int y_libre = 0;
        std::uint64_t uso = 0;
    };
    bool _ubicar(Pagina& p, int w, int h, int& x, int& y);
    int _reservar(int w, int h, int& x, int& y);

    int _lado;
    int _max_paginas;
    std::vector<Pagina> _paginas;
    std::unordered_map<Clave, EntradaGlifo, Hash> _mapa;
    std::uint64_t _cuadro = 1;
    int _vaciados = 0;
    std::uint64_t _rasterizados = 0;
};

}  // namespace motor
