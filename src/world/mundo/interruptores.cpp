/*
 * Turns the command-line arguments into one Interruptores record, through a table that pairs each
 * switch name with a small function storing its value. leer_interruptores() matches the arguments
 * in order and afterwards settles the rules that link two switches. The number readers give 0 for
 * text they cannot read in full, so a mistyped number does not stop the start. Tools are stored
 * here as a name with members and made later by HerramientasMundo. The password is taken from the
 * environment once and kept for later loads of the scene.
 */
#include "world/mundo/interruptores.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "motor/base/cadenas.h"

namespace velmora {
namespace {

using V = std::string_view;

// The pieces are views and not copies, so whatever is kept in the record has to be copied into a
// std::string.
std::vector<V> partes(V s, char sep) { return motor::partir(s, sep); }

// "X" followed by `sep` and "Y"; false without the separator.
bool par_de(V s, char sep, glm::vec2& salida) {
    // Cuts at the first separator: "120x45" with 'x' gives (120, 45), and "120x" gives (120, 0)
    // because an empty number reads as 0. Without the separator `salida` stays untouched.
    std::size_t p = s.find(sep);
    if (p == V::npos) return false;
    salida = {static_cast<float>(real_interruptor(s.substr(0, p))),
              static_cast<float>(real_interruptor(s.substr(p + 1)))};
    return true;
}

// Entries of the form name@number, joined by commas: "mapa@90,bolsa@120" stores (90, "mapa") and
// (120, "bolsa"). An entry without '@' or without a name is skipped and the rest are still taken.
void apretar(Interruptores& o, V v) {
    for (V e : partes(v, ',')) {
        // The last '@' is the divider, so the name itself may contain one.
        std::size_t a = e.rfind('@');
        if (a == V::npos || a == 0) continue;
        o.apretar.push_back({numero_interruptor(e.substr(a + 1)), std::string(e.substr(0, a))});
    }
}

// Entries of the form XxY@N: "300x200@90" stores the point (300, 200) with the number 90. A
// malformed entry is skipped without dropping the others.
void tocar(Interruptores& o, V v) {
    for (V e : partes(v, ',')) {
        std::size_t a = e.find('@');
        glm::vec2 p;
        if (a == V::npos || !par_de(e.substr(0, a), 'x', p)) continue;
        o.toques.push_back({numero_interruptor(e.substr(a + 1)), p});
    }
}

// X "x" Y "@" N ["~" D] [":" X "x" Y]
void mantener(Interruptores& o, V v) {
    // Traced with "100x200@30~90:400x200": the start is (100, 200), the part after ':' gives the
    // end (400, 200), then '~' gives the length 90, and 30 remains as the starting number. The
    // result is a press at 30, a move at 32 and a release at 120.
    std::size_t a = v.find('@');
    glm::vec2 p1;
    if (a == V::npos || !par_de(v.substr(0, a), 'x', p1)) return;
    V resto = v.substr(a + 1);
    glm::vec2 p2 = p1;
    std::size_t dos = resto.find(':');
    // The end point has to be cut off before '~' is looked for; otherwise it would stay attached
    // to the length, which would then read as 0.
    if (dos != V::npos) {
        if (!par_de(resto.substr(dos + 1), 'x', p2)) p2 = p1;
        resto = resto.substr(0, dos);
    }
    // The length used without '~': "10x10@5" presses at 5 and releases at 65.
    std::int64_t dura = 60;
    std::size_t tilde = resto.find('~');
    if (tilde != V::npos) {
        dura = numero_interruptor(resto.substr(tilde + 1));
        resto = resto.substr(0, tilde);
    }
    std::int64_t n = numero_interruptor(resto);
    // Three steps are stored even when no end point was given; the move then goes to the starting
    // point. The release uses the end point, so the drag finishes where it moved to.
    o.mantener.push_back({n, "apretar", p1});
    o.mantener.push_back({n + 2, "mover", p2});
    o.mantener.push_back({n + dura, "soltar", p2});
}

// Empty pieces are dropped, so "a,,b" gives two names and an empty value gives an empty list.
std::vector<std::string> lista_de(V v) {
    std::vector<std::string> r;
    for (V e : partes(v, ','))
        if (!e.empty()) r.emplace_back(e);
    return r;
}

// The tool of a developer switch (by its name), with its members.
void herramienta(Interruptores& o, const char* nombre, motor::Valor miembros) {
    // Tools are appended in the order of the arguments, and a repeated switch adds another one.
    // The name has to be a key of the table in HerramientasMundo, which otherwise logs it as
    // unknown and moves on.
    o.herramientas.push_back({nombre, std::move(miembros)});
}

// "a|b": both sides; "a": `b` as given.
std::pair<std::string, std::string> barra(V v, V b) {
    // Cuts at the first '|'. "lista.json|fotos" gives both sides; "lista.json|" gives an empty
    // second side and not `b`.
    std::size_t p = v.find('|');
    if (p == V::npos) return {std::string(v), std::string(b)};
    return {std::string(v.substr(0, p)), std::string(v.substr(p + 1))};
}

// One row of the switch table. The function is a plain pointer, so the lambdas in the table cannot
// capture anything and work solely on the record and the value they receive.
struct Entrada {
    // The final "=" also selects the matching: with it the argument has to begin with the name,
    // without it the two have to be equal. This is how "--foto-festejo" and "--foto-festejo=" can
    // stand side by side.
    const char* nombre;  // with "=" when it takes a value
    bool disponible;     // what it acts on exists in this build
    void (*aplicar)(Interruptores&, V);
};

// A switch of the model viewer: stored as it stands, in order (the viewer reads them itself).
#define MIRAR(n)                                                                       \
    {                                                                                  \
        n, true, [](Interruptores& o, V v) { o.mirar.push_back({n, std::string(v)}); } \
    }

// A side-menu entry opened at world entry (through the routing table, which
// logs a panel that is not in this build).
#define MENU(id)                                                                    \
    {                                                                               \
        "--" id, true, [](Interruptores& o, V) { o.abrir_pantalla_al_entrar = id; } \
    }

// The switches of the world scene. `disponible` turns true as the part a
// switch acts on is built.
const Entrada TABLA[] = {
    // mode and server
    {"--prueba", true, [](Interruptores& o, V) { o.con_servidor = false; }},
    {"--servidor=", true, [](Interruptores& o, V v) { o.con_servidor = true, o.servidor = std::string(v); }},
    // the platform's plugins played by our stand-ins (main() installs them before any scene)
    {"--plataforma=", true, [](Interruptores& o, V v) { o.plataforma = std::string(v); }},
    // what the stand-ins answer: "what:how[:number]" joined by ",", e.g. "carga:falla:3,compra:pendiente:5"
    // (the list of each is in plataforma_prueba.h)
    {"--resultados=", true, [](Interruptores& o, V v) { o.resultados = std::string(v); }},
    // sign-in and title
    {"--usuario=", true, [](Interruptores& o, V v) { o.usuario = std::string(v); }},
    {"--pj=", true, [](Interruptores& o, V v) { o.pj.emplace_back(v); }},
    {"--portada=", true, [](Interruptores& o, V v) { o.portada = std::string(v); }},
    {"--cambiar-pj=", true, [](Interruptores& o, V v) { o.cambiar_pj_en = numero_interruptor(v); }},
    // offline world
    {"--tema=", true, [](Interruptores& o, V v) { o.tema = std::string(v); }},
    {"--clase=", true, [](Interruptores& o, V v) { o.clase = static_cast<int>(numero_interruptor(v)); }},
    {"--montura=", true,
     [](Interruptores& o, V v) {
         // "lobo:2" gives the mount "lobo" at stage 2; "lobo" alone is taken whole, at stage 0.
         std::size_t p = v.find(':');
         o.montura = std::string(v.substr(0, p));
         o.montura_etapa = p == V::npos ? 0 : static_cast<int>(numero_interruptor(v.substr(p + 1)));
     }},
    {"--pos=", true,
     [](Interruptores& o, V v) {
         glm::vec2 p;
         // Both "120x80" and "120,80" are accepted. A value with neither separator leaves the
         // starting position unset by this switch.
         if (par_de(v, 'x', p) || par_de(v, ',', p)) o.pos_inicial = p;
     }},
    // camera
    {"--camdist=", true,
     [](Interruptores& o, V v) {
         o.cam_dist = real_interruptor(v);
         // Records that a distance was asked for, which the number alone could not tell when it
         // equals the default.
         o.cam_dist_por_defecto = false;
     }},
    {"--camincl=", true, [](Interruptores& o, V v) { o.cam_incl = real_interruptor(v); }},
    {"--camgiro=", true, [](Interruptores& o, V v) { o.cam_giro = real_interruptor(v); }},
    {"--cammodo=", true, [](Interruptores& o, V v) { o.cam_modo = static_cast<int>(numero_interruptor(v)); }},
    {"--camorbita=", true, [](Interruptores& o, V v) { o.cam_orbita = real_interruptor(v); }},
    // graphics and display
    {"--calidad=", true, [](Interruptores& o, V v) { o.calidad = static_cast<int>(numero_interruptor(v)); }},
    {"--fijo", true, [](Interruptores& o, V) { o.fijo = true; }},
    {"--sinvsync", true, [](Interruptores& o, V) { o.sinvsync = true; }},
    {"--fisico=", true, [](Interruptores& o, V v) { o.fisico = real_interruptor(v); }},
    // diagnostics
    {"--perfil", true, [](Interruptores& o, V) { o.perfil = true; }},
    {"--rastro", true, [](Interruptores& o, V) { o.rastro = true; }},
    {"--lag=", true, [](Interruptores& o, V v) { o.lag = static_cast<int>(numero_interruptor(v)); }},
    {"--fallos=", true, [](Interruptores& o, V v) { o.fallos = static_cast<int>(numero_interruptor(v)); }},
    {"--aviso-version=", true, [](Interruptores& o, V v) { o.aviso_version = std::string(v); }},
    {"--numeros", true, [](Interruptores& o, V) { o.numeros = true; }},
    {"--subir=", true, [](Interruptores& o, V v) { o.subir = static_cast<int>(numero_interruptor(v)); }},
    // the siege
    {"--asedio-ya", true, [](Interruptores& o, V) { o.asedio_ya = true; }},
    {"--asedio-norte", true, [](Interruptores& o, V) { o.asedio_norte = true; }},
    {"--rastro-asedio", true, [](Interruptores& o, V) { o.rastro_asedio = true; }},
    {"--foto-fin", true, [](Interruptores& o, V) { o.foto_fin = true; }},
    {"--foto-festejo", true, [](Interruptores& o, V) { o.foto_festejo = 1; }},
    {"--foto-festejo=", true,
     [](Interruptores& o, V v) { o.foto_festejo = static_cast<int>(std::max<std::int64_t>(1, numero_interruptor(v))); }},
    // test screenshot
    {"--foto=", true, [](Interruptores& o, V v) { o.foto_en = numero_interruptor(v); }},
    {"--foto-limpia", true, [](Interruptores& o, V) { o.foto_limpia = true, o.foto_gente = false; }},
    {"--foto-prensa", true, [](Interruptores& o, V) { o.foto_limpia = true, o.foto_gente = true; }},
    {"--contar", true, [](Interruptores& o, V) { o.contar = true; }},
    // scripted input
    {"--apretar=", true, apretar},
    {"--tocar=", true, tocar},
    {"--tactil", true, [](Interruptores& o, V) { o.tactil = true; }},
    {"--mantener=", true, mantener},
    {"--andar", true, [](Interruptores& o, V) { o.andar = true; }},
    {"--auto", true, [](Interruptores& o, V) { o.auto_al_entrar = true; }},
    {"--poderes=", true, [](Interruptores& o, V v) { o.poderes_prueba = lista_de(v); }},
    {"--fx=", true, [](Interruptores& o, V v) { o.fx_prueba = lista_de(v); }},
    {"--plantas=", true, [](Interruptores& o, V v) { o.plantas = static_cast<int>(numero_interruptor(v)); }},
    // panels at entry
    {"--solapa=", true, [](Interruptores& o, V v) { o.solapas.push_back(static_cast<int>(numero_interruptor(v))); }},
    {"--sin-diario", true, [](Interruptores& o, V) { o.sin_diario = true; }},
    {"--bolsa", true, [](Interruptores& o, V) { o.abrir_bolsa_al_entrar = true; }},
    {"--tienda", true, [](Interruptores& o, V) { o.abrir_mercado_al_entrar = 0; }},
    {"--baul", true, [](Interruptores& o, V) { o.abrir_mercado_al_entrar = 1; }},
    MENU("ficha"), MENU("portal"), MENU("gente"), MENU("clan"), MENU("misiones"), MENU("evolucion"),
    {"--tabla", true, [](Interruptores& o, V) { o.abrir_pantalla_al_entrar = "ranking"; }},
    {"--capas", true, [](Interruptores& o, V) { o.abrir_pantalla_al_entrar = "evolucion", o.solapa_evolucion = "capas"; }},
    {"--demonio", true,
     [](Interruptores& o, V) { o.abrir_pantalla_al_entrar = "evolucion", o.solapa_evolucion = "demonio"; }},
    MENU("santuario"), MENU("eventos"), MENU("duelos"), MENU("guia"), MENU("gemas"), MENU("guerras"),
    MENU("fundar"), MENU("creditos"), MENU("poderes"), MENU("ayudante"), MENU("clan_panel"), MENU("ajustes"),
    MENU("grupos"), MENU("aspecto"), MENU("maestro"), MENU("publicidad"), MENU("ciudad"), MENU("diario"),
    MENU("canje"), MENU("vip"), MENU("domadora"), MENU("tareas"), MENU("ruleta"), MENU("compartir"),
    MENU("amigos"), MENU("mercado"), MENU("mercado_vender"), MENU("cripta"), MENU("asedio"),
    {"--gesto=", true, [](Interruptores& o, V v) { o.gesto = std::string(v); }},
    {"--mercado_elegir", true, [](Interruptores& o, V) { o.mercado_elegir = true; }},
    // world entry
    {"--intro", true, [](Interruptores& o, V) { o.intro = true; }},
    {"--bienvenida", true, [](Interruptores& o, V) { o.bienvenida = true; }},
    {"--tutorial", true, [](Interruptores& o, V) { o.tutorial = true; }},
    {"--salir-tras-historia", true, [](Interruptores& o, V) { o.salir_tras_historia = true; }},
    {"--tutorial-paso=", true,
     [](Interruptores& o, V v) { o.tutorial_paso = static_cast<int>(numero_interruptor(v)); }},
    // developer tools
    {"--cinematica=", true,
     [](Interruptores& o, V v) {
         // Without '|' the folder is empty and the whole value is the plan. The member names have
         // to match those the tool's maker reads.
         auto [plan, carpeta] = barra(v, "");
         herramienta(o, "cinematica", motor::Valor::de({{"plan_json", plan}, {"carpeta", carpeta}}));
     }},
    {"--mirar=", true,
     [](Interruptores& o, V v) {
         // Model, animation and tint, parted by ':'; the last two may be left out. "lobo:correr"
         // gives the animation "correr" and an empty tint.
         std::vector<V> p = partes(v, ':');
         herramienta(o, "mirar_modelo",
                     motor::Valor::de({{"modelo", p[0]},
                                       {"anim", p.size() > 1 ? p[1] : V()},
                                       {"tinte", p.size() > 2 ? p[2] : V()}}));
     }},
    {"--retratos-piezas=", true,
     [](Interruptores& o, V v) {
         auto [lista, carpeta] = barra(v, "");
         // Worked out before the default folder is put in, since afterwards an absent folder could
         // not be told from a given one. "l.json" writes to "retratos" with en_datos true;
         // "l.json|x" writes to "x" with it false.
         const bool en_datos = carpeta.empty();
         herramienta(o, "retratos_piezas", motor::Valor::de({{"lista_json", lista},
                                                             {"carpeta", en_datos ? "retratos" : carpeta},
                                                             {"en_datos", en_datos}}));
     }},
    {"--fotos-guia=", true,
     [](Interruptores& o, V v) {
         auto [lista, carpeta] = barra(v, "");
         // The same rule as for the portraits, with "guia" as the default folder.
         const bool en_datos = carpeta.empty();
         herramienta(o, "fotos_guia", motor::Valor::de({{"lista_json", lista},
                                                        {"carpeta", en_datos ? "guia" : carpeta},
                                                        {"en_datos", en_datos}}));
     }},
    {"--mirar-mascotas", true,
     [](Interruptores& o, V) {
         // The bare switch passes an empty list, so the tool receives the same member in both
         // forms.
         herramienta(o, "mirar_mascotas", motor::Valor::de({{"lista", motor::Valor::nueva_lista()}}));
     }},
    {"--mirar-mascotas=", true,
     [](Interruptores& o, V v) {
         motor::Valor l = motor::Valor::nueva_lista();
         for (auto& n : lista_de(v)) l.agregar(n);
         herramienta(o, "mirar_mascotas", motor::Valor::de({{"lista", l}}));
     }},
    {"--listar-monstruos", true, [](Interruptores& o, V) { herramienta(o, "listar_monstruos", {}); }},
    {"--revisar-poses", true, [](Interruptores& o, V) { herramienta(o, "revisar_poses", {}); }},
    // the model viewer's own switches, kept in order for it
    MIRAR("--calce-vara="), MIRAR("--calce-arco="), MIRAR("--calce-arco2="), MIRAR("--mirar-huesos"),
    MIRAR("--mirar-arma="), MIRAR("--mirar-pausa="), MIRAR("--mirar-look="), MIRAR("--mirar-cerca"),
    MIRAR("--mirar-cerca="), MIRAR("--mirar-alto="), MIRAR("--mirar-giro="),
};
#undef MENU
#undef MIRAR

}  // namespace

// Reads a whole number with an optional sign. The whole text has to be digits: "-12" gives -12,
// while "12a", "+" and an empty text give 0, so a caller cannot tell a bad value from a zero.
std::int64_t numero_interruptor(std::string_view s) {
    std::size_t i = 0;
    bool negativo = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negativo = s[i++] == '-';
    if (i == s.size()) return 0;
    std::int64_t n = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return 0;
        // Keeps the product within 64 bits: n grows while it is below 10^12, so it ends below
        // 10^13. Further digits are checked but not added: "123456789012345" gives 1234567890123.
        if (n < 1'000'000'000'000) n = n * 10 + (s[i] - '0');
    }
    return negativo ? -n : n;
}

double real_interruptor(std::string_view s) {
    // strtod needs a text ending in a null character, which a view does not promise, hence the
    // copy.
    std::string t(s);
    if (t.empty()) return 0.0;
    char* fin = nullptr;
    double d = std::strtod(t.c_str(), &fin);
    // The end pointer shows how far the reading got: "2.5" is used up to its end and gives 2.5,
    // while "2.5m" stops at the 'm' and gives 0.
    if (fin != t.c_str() + t.size() || d != d) return 0.0;  // not a whole number text, or NaN
    return d;
}

// Later arguments overwrite single values and extend the lists, so of "--prueba" and "--servidor="
// the last one decides whether a server is used. An argument that matches no row is ignored
// without a message.
Interruptores leer_interruptores(const FuenteInterruptores& f) {
    Interruptores o;
    // The starting choice, set before the arguments so that they can change it: an exported build
    // uses the server, another one starts offline.
    o.con_servidor = f.exportado;
    for (const std::string& arg : f.argumentos) {
        V a = arg;
        for (const Entrada& e : TABLA) {
            V n = e.nombre;
            bool con_valor = n.ends_with('=');
            // "--fx=a,b" begins with "--fx=" and passes "a,b" on; "--fijo" has to match in full
            // and passes an empty value.
            if (con_valor ? !a.starts_with(n) : a != n) continue;
            e.aplicar(o, con_valor ? a.substr(n.size()) : V());
            // The switch has been applied by now; its name is noted as well, for the line that
            // Inicio logs about switches without effect.
            if (!e.disponible) o.no_disponibles.emplace_back(n);
            break;
        }
    }
    // The developer sign-in needs both; the password never comes from the command line.
    if (!o.usuario.empty()) o.clave = f.clave;
    // --fallos= acts only together with --lag=.
    if (o.lag <= 0) o.fallos = 0;
    return o;
}

// The names keep their final "=", which shows which switches take a value.
std::vector<std::string> nombres_interruptores() {
    std::vector<std::string> r;
    for (const Entrada& e : TABLA) r.emplace_back(e.nombre);
    return r;
}

// The first call removes the variable from the environment, so the text is kept here for later
// ones: Inicio asks again at each load of the scene. call_once makes threads that arrive together
// wait for the one reading.
const std::string& clave_de_entorno() {
    static std::once_flag una;
    static std::string clave;
    std::call_once(una, [] { clave = tomar_de_entorno("MUNDO_CLAVE"); });
    return clave;
}

// Gives an empty text when the variable is not set, the same as for one set to nothing.
std::string tomar_de_entorno(const char* nombre) {
    char* c = std::getenv(nombre);
    if (!c) return {};
    // The copy has to come before the overwriting, because getenv() points into the environment's
    // own text.
    std::string r = c;
    // unsetenv only drops the pointer: the text itself stays in the block the
    // process started with (readable in /proc/<pid>/environ) unless it is
    // written over where it lies.
    std::fill_n(c, r.size(), '\0');
    // After the overwriting the variable would still exist with an empty value; this removes the
    // name too.
    unsetenv(nombre);
    return r;
}

}  // namespace velmora
