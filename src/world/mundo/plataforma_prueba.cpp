#include "world/mundo/plataforma_prueba.h"

#include "motor/base/log.h"
#include "motor/plataforma/sistema.h"

namespace velmora {

bool ColaPrueba::atender() {
    if (_cola.empty()) return false;
    // Answers may queue more; a bound keeps a stand-in that answers itself forever from hanging a frame.
    for (int vuelta = 0; vuelta < 64 && !_cola.empty(); ++vuelta) {
        std::vector<std::function<void()>> ahora;
        ahora.swap(_cola);
        for (auto& f : ahora) f();
    }
    return true;
}

// ------------------------------------------------------------------ adverts

void AnunciosPrueba::iniciar(const std::string& u) { llamadas.push_back("iniciar " + u); }

void AnunciosPrueba::cargar() {
    llamadas.emplace_back("cargar");
    if (_cargando || _listo) return;
    _cargando = true;
    _cola.poner([this] {
        _cargando = false;
        if (carga == Carga::CARGA) {
            _listo = true;
            cargado.emitir();
        } else if (carga == Carga::FALLA) {
            fallo.emitir(motor::fmt("carga %d", codigo));
        }
    });
}

void AnunciosPrueba::mostrar(const std::string& boleto, const std::string& personaje) {
    llamadas.push_back("mostrar " + boleto + " " + personaje);
    if (!_listo) return _cola.poner([this] { fallo.emitir("mostrar sin video cargado"); });
    _listo = false;  // an advert is shown once
    _cola.poner([this] {
        if (vista == Vista::FALLA) return fallo.emitir("mostrar 1");
        if (vista == Vista::PREMIO) premio.emitir("zen", 1);
        cerrado.emitir();
    });
}

void AnunciosPrueba::unidad(const std::string& u) { llamadas.push_back("unidad " + u); }

// ------------------------------------------------------------------ store purchases

void PagosPrueba::iniciar() {
    llamadas.emplace_back("iniciar");
    _cola.poner([] { PagosPlay::uno().al_listo(); });
}

void PagosPrueba::reconectar() {
    _cola.poner([] { PagosPlay::uno().al_listo(); });
}

void PagosPrueba::productos(const std::string& ids) {
    llamadas.push_back("productos " + ids);
    _cola.poner([this] { PagosPlay::uno().al_productos(lista); });
}

void PagosPrueba::pendientes() {
    llamadas.emplace_back("pendientes");
    std::vector<std::pair<std::string, std::string>> ahora;
    ahora.swap(sin_acreditar);
    for (const auto& compra : ahora) _cola.poner([compra] { PagosPlay::uno().al_compra(compra.first, compra.second); });
}

void PagosPrueba::comprar(const std::string& id, const std::string& cuenta) {
    llamadas.push_back("comprar " + id + " " + cuenta);
    const std::string token = motor::fmt("prueba-%d", ++_tokens);
    switch (compra) {
        case Compra::PAGADA:
            return _cola.poner([id, token] { PagosPlay::uno().al_compra(id, token); });
        case Compra::PENDIENTE:
            // Paid later: it comes back with the next pendientes().
            sin_acreditar.emplace_back(id, token);
            return;
        case Compra::CANCELADA:
            return _cola.poner([] { PagosPlay::uno().al_cancelada(); });
        case Compra::FALLA:
            return _cola.poner([this] { PagosPlay::uno().al_fallo(texto_fallo); });
    }
}

// ------------------------------------------------------------------ store update

void ActualizarPrueba::revisar() {
    llamadas.emplace_back("revisar");
    _cola.poner([this] {
        if (revision == Revision::AL_DIA) estado.emitir(false, 0);
        if (revision == Revision::NUEVA) estado.emitir(true, codigo);
        if (revision == Revision::FALLA) fallo.emitir("la tienda no respondió");
    });
}

void ActualizarPrueba::actualizar() {
    llamadas.emplace_back("actualizar");
    _cola.poner([this] {
        if (final == Final::CANCELADA) cancelada.emitir();
        if (final == Final::FALLA) fallo.emitir("no se pudo actualizar");
    });
}

// ------------------------------------------------------------------ Google sign-in

void GooglePrueba::entrar(const std::string& cliente) {
    llamadas.push_back("entrar " + cliente);
    _cola.poner([this] {
        if (final == Final::CUENTA) token.emitir(id_token);
        if (final == Final::CANCELADA) cancelado.emitir();
        if (final == Final::FALLA) fallo.emitir("la ventanita no abrió");
    });
}

// ------------------------------------------------------------------ push notices and sharing

void AvisosPrueba::pedir_permiso() {
    llamadas.emplace_back("pedir_permiso");
    _cola.poner([this] {
        con_permiso = da_permiso;
        permiso.emitir(da_permiso);
    });
}

void AvisosPrueba::configurar(const std::string& url, const std::string& token) {
    llamadas.push_back("configurar " + url + " " + token);
}

void PaginaPrueba::avisos(const std::string& url, const std::string& token, std::int64_t personaje,
                          const std::string& clave) {
    llamadas.push_back("avisos " + url + " " + token + " " + std::to_string(personaje) + " " + clave);
    _suscribiendo = true;
    lecturas = 0;
}

std::string PaginaPrueba::avisos_resultado() {
    if (!_suscribiendo) return {};
    return ++lecturas > lecturas_vacias ? resultado : std::string();
}

std::string PaginaPrueba::compartir(const std::string& texto) {
    llamadas.push_back("compartir " + texto);
    return al_compartir;
}

// ------------------------------------------------------------------ the platform

bool PlataformaPrueba::tipo_de(const std::string& nombre, Tipo& tipo) {
    if (nombre == "tienda")
        tipo = Tipo::TIENDA;
    else if (nombre == "web")
        tipo = Tipo::WEB;
    else
        return false;
    return true;
}

PlataformaPrueba::PlataformaPrueba(Tipo t) : tipo(t) {}

void PlataformaPrueba::instalar() {
    _instalada = true;
    motor::FuncionesBuild f;
    f.exportado = true;
    f.tienda = tipo == Tipo::TIENDA;
    f.web = tipo == Tipo::WEB;
    motor::Sistema::poner_funciones(f);
    // The phone app's plugins exist only on the store build.
    if (tipo == Tipo::WEB) return PaginaWeb::instalar(&pagina);
    PluginAnuncios::instalar(&anuncios);
    PluginPagos::instalar(&pagos);
    PluginActualizar::instalar(&actualizar);
    PluginGoogle::instalar(&google);
    PluginAvisos::instalar(&avisos);
}

PlataformaPrueba::~PlataformaPrueba() {
    if (!_instalada) return;
    if (PluginAnuncios::buscar() == &anuncios) PluginAnuncios::instalar(nullptr);
    if (PluginPagos::buscar() == &pagos) PluginPagos::instalar(nullptr);
    if (PluginActualizar::buscar() == &actualizar) PluginActualizar::instalar(nullptr);
    if (PluginGoogle::buscar() == &google) PluginGoogle::instalar(nullptr);
    if (PluginAvisos::buscar() == &avisos) PluginAvisos::instalar(nullptr);
    if (PaginaWeb::buscar() == &pagina) PaginaWeb::instalar(nullptr);
    if (PagosPlay::uno().plugin() == &pagos) PagosPlay::uno().soltar();
    motor::Sistema::restaurar_funciones();
}

}  // namespace velmora
