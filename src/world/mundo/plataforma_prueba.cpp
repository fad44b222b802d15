#include "world/mundo/plataforma_prueba.h"

#include "motor/base/cadenas.h"
#include "motor/base/log.h"
#include "motor/plataforma/sistema.h"

namespace velmora {

bool ColaPrueba::atender() {
    if (_cola.empty()) return false;
    // Answers may queue more; a bound keeps a stand-in that answers itself forever from hanging a frame.
    for (int vuelta = 0; vuelta < 64 && !_cola.empty(); ++vuelta) {
        // The batch is swapped out because an answer may call poner(), and growing the vector
        // being walked would invalidate the loop. What it adds runs in the next round, so a chain
        // of three answers takes three rounds; whatever is left after 64 waits for the next call.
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
    // While a load is under way or an advert is ready, the request is noted but brings no further
    // answer.
    if (_cargando || _listo) return;
    _cargando = true;
    _cola.poner([this] {
        // Cleared before any signal, so that a listener on fallo can call cargar() again at once.
        // Carga::NADA clears it too, though no signal goes out.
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
    // Dropped at the call, not in the answer: a second mostrar() before the queue runs already
    // fails, and cargar() can start the next advert.
    _listo = false;  // an advert is shown once
    _cola.poner([this] {
        // A failed showing emits fallo alone, without cerrado. Otherwise premio comes before
        // cerrado, so a listener on the closing already knows whether there was a reward.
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

// Counts down to the store's return; a negative _vuelve_en means no wait is running. With 5
// seconds and steps of 2 it goes 3, 1, -1 and fires on the third call. Firing only queues
// al_listo: the purchase stays in sin_acreditar until pendientes() is called.
void PagosPrueba::pasar(double s) {
    if (_vuelve_en < 0) return;
    _vuelve_en -= s;
    if (_vuelve_en > 0) return;
    _vuelve_en = -1;
    reconectar();
}

void PagosPrueba::productos(const std::string& ids) {
    llamadas.push_back("productos " + ids);
    // The ids are only noted; the answer is the whole lista, whatever was asked for.
    _cola.poner([this] { PagosPlay::uno().al_productos(lista); });
}

void PagosPrueba::pendientes() {
    llamadas.emplace_back("pendientes");
    std::vector<std::pair<std::string, std::string>> ahora;
    // Emptied at the call, so a purchase is reported once even if pendientes() is called again
    // before the queue runs.
    ahora.swap(sin_acreditar);
    for (const auto& compra : ahora) _cola.poner([compra] { PagosPlay::uno().al_compra(compra.first, compra.second); });
}

void PagosPrueba::comprar(const std::string& id, const std::string& cuenta) {
    llamadas.push_back("comprar " + id + " " + cuenta);
    // The counter rises on every call, also for a cancelled or failed one, so tokens never repeat
    // within this object: if the second purchase is cancelled, the third still gets prueba-3.
    const std::string token = motor::fmt("prueba-%d", ++_tokens);
    switch (compra) {
        case Compra::PAGADA:
            return _cola.poner([id, token] { PagosPlay::uno().al_compra(id, token); });
        case Compra::PENDIENTE:
            // Paid later: it comes back with the next pendientes().
            sin_acreditar.emplace_back(id, token);
            // A new pending purchase restarts a wait already running; a negative vuelve_tras
            // leaves that wait as it is.
            if (vuelve_tras >= 0) _vuelve_en = vuelve_tras;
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
    // Revision::NADA matches none of the cases, so the answer runs and emits nothing.
    _cola.poner([this] {
        if (revision == Revision::AL_DIA) estado.emitir(false, 0);
        if (revision == Revision::NUEVA) estado.emitir(true, codigo);
        if (revision == Revision::FALLA) fallo.emitir("la tienda no respondió");
    });
}

void ActualizarPrueba::actualizar() {
    llamadas.emplace_back("actualizar");
    // Final::NADA emits nothing, like a check that never answers.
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
        // Set before the signal, so that a listener asking permitido() gets the new answer. Until
        // the queue runs, permitido() still gives the old one.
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
    // Each subscription counts its empty reads from the start.
    lecturas = 0;
}

std::string PaginaPrueba::avisos_resultado() {
    if (!_suscribiendo) return {};
    // With lecturas_vacias at 2, reads one and two give an empty text, the third gives resultado,
    // and so do later ones.
    return ++lecturas > lecturas_vacias ? resultado : std::string();
}

std::string PaginaPrueba::compartir(const std::string& texto) {
    llamadas.push_back("compartir " + texto);
    return al_compartir;
}

// ------------------------------------------------------------------ the platform

bool PlataformaPrueba::tipo_de(const std::string& nombre, Tipo& tipo) {
    // An unknown name leaves tipo untouched.
    if (nombre == "tienda")
        tipo = Tipo::TIENDA;
    else if (nombre == "web")
        tipo = Tipo::WEB;
    else
        return false;
    return true;
}

PlataformaPrueba::PlataformaPrueba(Tipo t) : tipo(t) {}

namespace {

using V = std::string_view;

// A whole number of at most nine digits, or false.
bool numero(V s, int& n) {
    // Nine digits keep the sum within a 32-bit int (at most 999999999). Signs and blanks are
    // refused, and n is written only on success, so the caller's value survives a bad text.
    if (s.empty() || s.size() > 9) return false;
    int r = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        r = r * 10 + (c - '0');
    }
    n = r;
    return true;
}

// One entry: `como` is what follows "what:", `resto` what follows "how:" (empty when none).
struct Eleccion {
    const char* que;
    // Returns false for an entry not understood, and must then have changed nothing. con_resto
    // tells "falla:" (true, with an empty resto) from "falla" (false).
    bool (*poner)(PlataformaPrueba& p, V como, V resto, bool con_resto);
};

template <typename E>
bool de_tabla(V como, bool con_resto, std::initializer_list<std::pair<V, E>> tabla, E& salida) {
    if (con_resto) return false;
    // The comma operator returns true after the assignment; returning the assigned value itself
    // would make "unidad:no" look not understood.
    for (const auto& [nombre, valor] : tabla)
        if (nombre == como) return salida = valor, true;
    return false;
}

const Eleccion ELECCIONES[] = {
    {"carga",
     [](PlataformaPrueba& p, V como, V resto, bool con_resto) {
         using C = AnunciosPrueba::Carga;
         // Handled apart from the table because it takes an optional number. Without one, codigo
         // keeps its current value; "carga:falla:x" changes neither member.
         if (como == "falla") {
             if (con_resto && !numero(resto, p.anuncios.codigo)) return false;
             p.anuncios.carga = C::FALLA;
             return true;
         }
         return de_tabla(como, con_resto, {{"lista", C::CARGA}, {"nunca", C::NADA}}, p.anuncios.carga);
     }},
    {"video",
     [](PlataformaPrueba& p, V como, V, bool con_resto) {
         using W = AnunciosPrueba::Vista;
         return de_tabla(como, con_resto, {{"premio", W::PREMIO}, {"cerrado", W::CERRADO_ANTES}, {"falla", W::FALLA}},
                         p.anuncios.vista);
     }},
    {"unidad",
     [](PlataformaPrueba& p, V como, V, bool con_resto) {
         return de_tabla(como, con_resto, {{"si", true}, {"no", false}}, p.anuncios.con_unidad);
     }},
    {"compra",
     [](PlataformaPrueba& p, V como, V resto, bool con_resto) {
         using C = PagosPrueba::Compra;
         if (como == "pendiente") {
             // Without a number the wait goes back to never, also after an earlier
             // "compra:pendiente:5".
             int s = -1;
             if (con_resto && !numero(resto, s)) return false;
             p.pagos.compra = C::PENDIENTE;
             p.pagos.vuelve_tras = s;
             return true;
         }
         return de_tabla(como, con_resto, {{"pagada", C::PAGADA}, {"cancelada", C::CANCELADA}, {"falla", C::FALLA}},
                         p.pagos.compra);
     }},
    {"revision",
     [](PlataformaPrueba& p, V como, V resto, bool con_resto) {
         using R = ActualizarPrueba::Revision;
         // The code is required: numero() refuses an empty text, and revision changes only once
         // the code is stored.
         if (como == "nueva") return numero(resto, p.actualizar.codigo) && (p.actualizar.revision = R::NUEVA, true);
         return de_tabla(como, con_resto, {{"al_dia", R::AL_DIA}, {"falla", R::FALLA}, {"nunca", R::NADA}},
                         p.actualizar.revision);
     }},
    {"actualizar",
     [](PlataformaPrueba& p, V como, V, bool con_resto) {
         using F = ActualizarPrueba::Final;
         return de_tabla(como, con_resto, {{"cancelada", F::CANCELADA}, {"falla", F::FALLA}, {"nunca", F::NADA}},
                         p.actualizar.final);
     }},
    {"google",
     [](PlataformaPrueba& p, V como, V, bool con_resto) {
         using F = GooglePrueba::Final;
         return de_tabla(como, con_resto, {{"cuenta", F::CUENTA}, {"cancelada", F::CANCELADA}, {"falla", F::FALLA}},
                         p.google.final);
     }},
    {"permiso",
     [](PlataformaPrueba& p, V como, V, bool con_resto) {
         if (con_resto) return false;
         if (como == "ya") return p.avisos.con_permiso = true;
         if (como != "si" && como != "no") return false;
         // Both answers withdraw a permission held, so that the prompt decides.
         p.avisos.con_permiso = false;
         p.avisos.da_permiso = como == "si";
         return true;
     }},
    {"pagina",
     [](PlataformaPrueba& p, V como, V, bool con_resto) {
         if (con_resto || (como != "con_soporte" && como != "sin_soporte")) return false;
         p.pagina.estado = como == "sin_soporte" ? "sin_soporte" : "granted";
         return true;
     }},
    {"suscripcion",
     [](PlataformaPrueba& p, V como, V resto, bool con_resto) {
         if (como.empty()) return false;
         // So many empty reads that the result is in practice never reached.
         if (como == "nunca" && !con_resto) return p.pagina.lecturas_vacias = 1 << 30, true;
         // Joins the parts that elegir() split: "suscripcion:ok:a:b" gives "ok:a:b". The next line
         // undoes an earlier "nunca".
         p.pagina.resultado = std::string(como) + (con_resto ? ":" + std::string(resto) : std::string());
         p.pagina.lecturas_vacias = 2;
         return true;
     }},
    {"compartir",
     [](PlataformaPrueba& p, V como, V resto, bool con_resto) {
         if (como.empty()) return false;
         p.pagina.al_compartir = std::string(como) + (con_resto ? ":" + std::string(resto) : std::string());
         return true;
     }},
};

}  // namespace

std::vector<std::string> PlataformaPrueba::elegir(std::string_view texto) {
    std::vector<std::string> malas;
    for (V e : motor::partir(texto, ',')) {
        if (e.empty()) continue;
        // Only the first two colons split: "carga:falla:7" gives que "carga", como "falla" and
        // resto "7". Entries apply in order, so a later one overrides an earlier one.
        const std::size_t a = e.find(':');
        const V que = e.substr(0, a);
        const V resto_que = a == V::npos ? V() : e.substr(a + 1);
        const std::size_t b = resto_que.find(':');
        const V como = resto_que.substr(0, b);
        const V resto = b == V::npos ? V() : resto_que.substr(b + 1);
        bool hecha = false;
        // A known name without a colon is still refused.
        for (const Eleccion& el : ELECCIONES)
            if (que == el.que) hecha = a != V::npos && el.poner(*this, como, resto, b != V::npos);
        if (!hecha) malas.emplace_back(e);
    }
    return malas;
}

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
    // An object that was never installed must not disturb the plugins or build facts in place.
    if (!_instalada) return;
    // Each plugin is withdrawn only if it is still this object's, so one registered since by
    // someone else stays.
    if (PluginAnuncios::buscar() == &anuncios) PluginAnuncios::instalar(nullptr);
    if (PluginPagos::buscar() == &pagos) PluginPagos::instalar(nullptr);
    if (PluginActualizar::buscar() == &actualizar) PluginActualizar::instalar(nullptr);
    if (PluginGoogle::buscar() == &google) PluginGoogle::instalar(nullptr);
    if (PluginAvisos::buscar() == &avisos) PluginAvisos::instalar(nullptr);
    if (PaginaWeb::buscar() == &pagina) PaginaWeb::instalar(nullptr);
    // PagosPlay outlives this object and would otherwise keep a pointer to the destroyed pagos.
    if (PagosPlay::uno().plugin() == &pagos) PagosPlay::uno().soltar();
    motor::Sistema::restaurar_funciones();
}

}  // namespace velmora
