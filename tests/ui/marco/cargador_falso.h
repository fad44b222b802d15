// A picture loader for the interface framework's tests: pictures by path
// made on the test GL context, background loads that finish only when the
// test says so (or fail), and counts of what was asked. Put in place for
// the life of the object.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "apoyo/contexto_gl.h"
#include "motor/gpu/textura.h"
#include "motor/plataforma/imagen.h"
#include "ui/marco/cargador_texturas.h"
#include "ui/marco/estilo.h"
#include "ui/marco/iconos.h"
#include "ui/marco/iconos3d.h"

namespace prueba {

class CargadorFalso : public velmora::CargadorTexturas {
public:
    CargadorFalso() {
        auto& gl = ContextoGL::uno();
        gl.hacer_actual();
        velmora::CargadorTexturas::poner(this);
        olvidar_caches();
    }
    ~CargadorFalso() override {
        velmora::CargadorTexturas::poner(nullptr);
        olvidar_caches();
    }
    static void olvidar_caches() {
        velmora::Iconos3D::olvidar();
        velmora::Iconos::olvidar();
        velmora::Estilo::olvidar_textura_boton();
    }

    // A picture at `ruta`, ancho × alto of one colour.
    TexturaPtr agregar(const std::string& ruta, int ancho = 64, int alto = 64) {
        auto t = motor::Textura::desde_imagen(motor::Imagen::llena(ancho, alto, 255, 255, 255));
        archivos[ruta] = t;
        return t;
    }
    // Background loads from now on stay pending until terminar() (or fail with fallar()).
    bool lento = false;
    void terminar(const std::string& ruta) { pendientes.erase(ruta); }
    void fallar(const std::string& ruta) {
        pendientes.erase(ruta);
        fallidas.insert(ruta);
    }
    // A load done now fails too (the foreground retry of a failed background one).
    std::set<std::string> rotas;

    bool existe(std::string_view ruta) const override { return archivos.count(std::string(ruta)) > 0; }
    TexturaPtr cargar(std::string_view ruta) override {
        cargas.push_back(std::string(ruta));
        if (rotas.count(std::string(ruta))) return nullptr;
        auto it = archivos.find(std::string(ruta));
        return it == archivos.end() ? nullptr : it->second;
    }
    void pedir(std::string_view ruta) override {
        pedidas.push_back(std::string(ruta));
        if (lento) pendientes.insert(std::string(ruta));
    }
    Estado estado(std::string_view ruta) const override {
        const std::string r(ruta);
        if (pendientes.count(r)) return Estado::PENDIENTE;
        if (fallidas.count(r)) return Estado::FALLIDA;
        return archivos.count(r) ? Estado::LISTA : Estado::FALLIDA;
    }
    TexturaPtr tomar(std::string_view ruta) override {
        if (estado(ruta) != Estado::LISTA) return nullptr;
        return archivos[std::string(ruta)];
    }
    TexturaPtr esperar(std::string_view ruta) override {
        esperas.push_back(std::string(ruta));
        pendientes.erase(std::string(ruta));
        return tomar(ruta);
    }
    void adelantar(std::string_view ruta) override { adelantadas.push_back(std::string(ruta)); }
    void soltar(std::string_view ruta) override { soltadas.push_back(std::string(ruta)); }
    std::vector<std::string> listar(std::string_view carpeta) const override {
        std::vector<std::string> r;
        const std::string pre = std::string(carpeta) + "/";
        for (const auto& [ruta, t] : archivos) {
            if (!ruta.starts_with(pre)) continue;
            const std::string resto = ruta.substr(pre.size());
            const auto barra = resto.find('/');
            r.push_back(barra == std::string::npos ? resto : resto.substr(0, barra));
        }
        return r;
    }

    std::map<std::string, TexturaPtr> archivos;
    std::set<std::string> pendientes, fallidas;
    std::vector<std::string> cargas, pedidas, esperas, soltadas, adelantadas;
};

}  // namespace prueba
