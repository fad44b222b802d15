/*
 * Keeps the game's texts for one language and turns keys and values into the strings shown. The
 * constructor loads the JSON table once; after that t looks a key up and rellenar replaces its
 * {name} marks. The static helpers format numbers, times and item names without needing the table.
 * sistema builds a whole chat line from a message dictionary by preparing its variables and
 * passing them to t, and es_grande sorts such messages by their key.
 */
#include "core/textos.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "motor/base/arbol.h"
#include "motor/base/log.h"

namespace velmora {

using motor::Valor;

Textos::Textos(std::string idioma, LectorRecursos lector) : motor::Nodo("Textos"), _idioma(std::move(idioma)) {
    _cargar(lector);
}

Textos* Textos::uno() {
    motor::Arbol* a = motor::Arbol::actual();
    return a ? a->global_como<Textos>("Textos") : nullptr;
}

void Textos::_cargar(const LectorRecursos& lector) {
    std::optional<LectorRecursos::Bytes> bytes;
    // The reader's functions may be unset, so each is tested before it is called. Without the file
    // the table stays empty and t falls back to the given text or the key.
    if (lector.existe && lector.existe(RUTA) && lector.leer) bytes = lector.leer(RUTA);
    if (!bytes) {
        motor::avisar("[textos] no está datos/textos.json");
        return;
    }
    bool ok = false;
    std::string error;
    Valor tabla =
        Valor::desde_json(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &ok, &error);
    if (!ok || !tabla.es_dic()) {
        // An empty table: every text shows its key, and the line says why.
        motor::avisar(std::string("[textos] no se pudo leer ") + RUTA + ": " +
                      (ok ? std::string("no es un objeto JSON") : error));
        return;
    }
    for (const auto& [clave, v] : *tabla.como_dic()) {
        // An entry is either a dictionary of languages or one value that serves for all. A
        // language that is missing takes the "es" text; an entry with neither is left out, so hay
        // reports false for it.
        if (v.es_dic()) {
            Valor propio = v.obtener(_idioma);
            if (propio.es_nulo()) propio = v.obtener("es");
            if (!propio.es_nulo()) _tabla[clave] = propio.como_texto();
        } else if (!v.es_nulo()) {
            _tabla[clave] = v.como_texto();
        }
    }
}

std::string Textos::como_texto(const Valor& v) {
    if (v.es_real()) {
        double r = v.a_real();
        // Whole reals lose their decimals: 3.0 gives "3". The bound of 9.0e18 stays below the
        // largest long long, since converting a larger real is undefined.
        if (std::isfinite(r) && r == std::floor(r) && std::fabs(r) < 9.0e18)
            return std::to_string(static_cast<long long>(r));
    }
    return v.como_texto();
}

std::string Textos::rellenar(std::string texto, const Valor& vars) {
    const motor::Dic* d = vars.como_dic();
    if (!d) return texto;
    for (const auto& [nombre, valor] : *d) {
        std::string marca = "{" + nombre + "}";
        std::size_t pos = texto.find(marca);
        if (pos == std::string::npos) continue;
        std::string puesto = como_texto(valor);
        while (pos != std::string::npos) {
            texto.replace(pos, marca.size(), puesto);
            // The search resumes after the inserted text, so a value that contains its own mark
            // does not loop forever.
            pos = texto.find(marca, pos + puesto.size());
        }
    }
    return texto;
}

std::string Textos::t(std::string_view clave, const Valor& vars, std::string_view respaldo) const {
    auto it = _tabla.find(std::string(clave));
    std::string texto;
    if (it != _tabla.end())
        texto = it->second;
    else if (!respaldo.empty())
        texto = respaldo;
    else
        texto = clave;
    return rellenar(std::move(texto), vars);
}

// Also works before the service exists: it then fills the marks in the fallback or, if that is
// empty, in the key itself.
std::string Textos::texto(std::string_view clave, const Valor& vars, std::string_view respaldo) {
    if (const Textos* t = uno()) return t->t(clave, vars, respaldo);
    return rellenar(std::string(respaldo.empty() ? clave : respaldo), vars);
}

bool Textos::hay(std::string_view clave) const { return _tabla.count(std::string(clave)) > 0; }

std::string Textos::con_coma(double v) {
    if (!std::isfinite(v)) v = 0;
    std::string s = como_texto(Valor(v));
    if (s.find_first_of("eE") != std::string::npos || (s.find('.') != std::string::npos && s.size() > 8)) {
        // Exponents and long decimals are cut to two places and trimmed: 1234.56789 ends as
        // "1234,57". The format always writes a point, which stops the trimming loop, so 100.00
        // becomes "100" and not "1".
        s = motor::fmt("%.2f", v);
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    std::replace(s.begin(), s.end(), '.', ',');
    // A tiny negative such as -0.0000001 is cut to "-0.00" and trimmed to "-0"; the sign is
    // dropped here.
    return s == "-0" ? "0" : s;
}

std::string Textos::nombre_objeto(std::string_view nombre, bool excelente, std::int64_t plus) {
    std::string n = excelente ? "Excelente " : "";
    n += nombre;
    if (plus > 0) n += " +" + std::to_string(plus);
    return n;
}

std::string Textos::miles(std::int64_t n) {
    // Negating as unsigned also covers the lowest 64-bit value, whose positive does not fit in the
    // signed type.
    std::uint64_t a = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    std::string digitos = std::to_string(a);
    std::string s;
    std::size_t primero = digitos.size() % 3;
    // A full first group avoids a leading dot: 123456 gives "123.456", while 1234567 starts with
    // one digit and gives "1.234.567".
    if (primero == 0) primero = 3;
    s.append(digitos, 0, primero);
    for (std::size_t i = primero; i < digitos.size(); i += 3) {
        s += '.';
        s.append(digitos, i, 3);
    }
    return n < 0 ? "-" + s : s;
}

// Minutes under an hour round up, so 61 s reads "2 min" and 3599 s "60 min"; from an hour on they
// round down, and 3661 s reads "1 h 01 min". Negative times count as 0.
std::string Textos::duracion(std::int64_t s) {
    if (s < 0) s = 0;
    if (s >= 3600) return motor::fmt("%lld h %02lld min", static_cast<long long>(s / 3600), static_cast<long long>(s % 3600 / 60));
    if (s >= 60) return motor::fmt("%lld min", static_cast<long long>((s + 59) / 60));
    return motor::fmt("%lld s", static_cast<long long>(s));
}

std::string Textos::hora(std::int64_t ts) {
    std::time_t t = static_cast<std::time_t>(ts);
    std::tm local{};
    if (!localtime_r(&t, &local)) return "00:00";
    return motor::fmt("%02d:%02d", local.tm_hour, local.tm_min);
}

// A message with "text" is shown as an announcement and its other fields are ignored. Otherwise
// "key" names the text, and the fields become its variables, some of them translated first.
std::string Textos::sistema(const Valor& d) const {
    if (d.tiene("text")) return t("chat.announce", Valor::de({{"t", d.texto("text", "")}}));
    std::string clave = d.obtener("key").como_texto();
    Valor w = d.obtener("w");
    // A list of winners becomes one string, each entry as "p. n (s)", two spaces apart; this
    // branch passes on nothing but w and ev.
    if (w.es_lista()) {
        std::string puestos;
        for (std::size_t i = 0; i < w.tam(); ++i) {
            Valor p = w.en(i);
            if (!puestos.empty()) puestos += "  ";
            puestos += motor::fmt("%s. %s (%s)", como_texto(p.obtener("p")).c_str(),
                                  como_texto(p.obtener("n")).c_str(), como_texto(p.obtener("s")).c_str());
        }
        std::string ev = d.tiene("ev") ? t("ev." + d.obtener("ev").como_texto()) : "";
        return t(clave, Valor::de({{"w", puestos}, {"ev", ev}}));
    }
    static constexpr const char* PASAN[] = {"n", "r", "p", "v", "cn", "ct", "a", "b", "k", "f",
                                            "g", "min", "by", "pts", "pl", "dur", "bp", "bm", "be", "bd"};
    Valor vars = Valor::nuevo_dic();
    for (const char* k : PASAN)
        if (d.tiene(k)) vars.poner(k, d.obtener(k));
    // Set even when absent, so that its mark vanishes. The names copied above are skipped when
    // absent, and their marks stay visible in the text.
    vars.poner("m", d.texto("m", ""));
    if (d.tiene("map")) {
        std::string id = d.obtener("map").como_texto();
        vars.poner("map", _nombre_mapa ? _nombre_mapa(id) : id);
    }
    if (d.tiene("c") && d.tiene("e")) {
        std::int64_t e = d.entero("e", 0);
        std::int64_t c = d.entero("c", 1);
        // Keeps the index into CLAVE_CLASE within 1 to 7.
        if (c < 1 || c > 7) c = 1;
        vars.poner("t", e > 0 ? t(motor::fmt("evo.%s.%lld", CLAVE_CLASE[c], static_cast<long long>(e))) : "");
    }
    if (d.tiene("mi")) vars.poner("mi", t("cmis." + d.obtener("mi").como_texto()));
    if (d.tiene("ev")) vars.poner("ev", t("ev." + d.obtener("ev").como_texto()));
    if (d.tiene("z")) vars.poner("z", miles(d.entero("z", 0)));
    return t(clave, vars);
}

bool Textos::es_grande(const Valor& d) {
    if (d.tiene("text")) return true;
    std::string k = d.obtener("key").como_texto();
    if (k.ends_with(".start") || k.ends_with(".winners")) return true;
    if (!k.starts_with("ev.")) return false;
    // A view into k, valid while k lives; 3 is the length of "ev.".
    std::string_view r = std::string_view(k).substr(3);
    static constexpr std::string_view SUELTOS[] = {"boss_killed", "evolved", "pk_killer", "pk_hero",
                                                   "duel_challenged", "duel_declined", "comp_reri_oath"};
    static constexpr std::string_view CLAN[] = {"invited_you", "welcome", "you_kicked", "rejected_you",
                                                "war_asked", "war_start", "war_won", "war_surr",
                                                "war_draw", "mission_done", "mission_failed", "event_paid",
                                                "disbanded"};
    static constexpr std::string_view GRUPO[] = {"invited_you", "kicked_you", "disbanded", "joined", "leader"};
    for (auto s : SUELTOS)
        if (r == s) return true;
    // The clan and party lists hold names without their prefix: "ev.clan_war_won" is cut to
    // "clan_war_won" and then to "war_won", which matches. A key found in none of the lists gives
    // false.
    if (r.starts_with("clan_")) {
        for (auto s : CLAN)
            if (r.substr(5) == s) return true;
    }
    if (r.starts_with("party_")) {
        for (auto s : GRUPO)
            if (r.substr(6) == s) return true;
    }
    return false;
}

}  // namespace velmora
