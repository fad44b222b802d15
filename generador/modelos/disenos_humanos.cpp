/*
 * Turns a model name into the full look of a human-shaped figure: clothes, colours, build,
 * proportions and facing. diseno_humano starts from a default DisenoHumano, looks the name up in a
 * table of small functions, and lets the matching one overwrite the fields in which that body
 * differs. A name without an entry takes a second path, where numbered draws from the name choose
 * torso, cloth colour, sex and hair. Entries state differences only, so a changed default in
 * Atuendo or Proporciones reaches each body that leaves that field alone.
 */
#include "generador/modelos/disenos_humanos.h"

#include <functional>
#include <map>
#include <string>

#include "core/catalogo/elenco.h"
#include "generador/modelos/color.h"

namespace gen::modelos {

namespace {

using To = Atuendo::Torso;
using Ca = Atuendo::Cabeza;
using Pe = Atuendo::Peinado;
namespace cu = velmora::cuerpos;

// Tones shared by several designs, so that editing one changes all its users: ORO alone appears in
// four entries. The table's functions read these when they run, not when the table is built.
const glm::vec4 PIEL_CLARA = hex("#e8b896"), PIEL_MEDIA = hex("#c68c64"), PIEL_OSCURA = hex("#7a4a30"),
                ACERO = hex("#a8adb5"), ORO = hex("#e0b048"), HIERRO = hex("#5a5d63");

using Hacer = std::function<void(DisenoHumano&)>;

// Returns a reference to one map that lives until the program ends. The comparator std::less<>
// lets find take a string_view directly, which spares a temporary std::string per lookup; with the
// default comparator the lookup in diseno_humano would not compile.
const std::map<std::string, Hacer, std::less<>>& tabla() {
    // A function-local static is initialised once, on first use, and other threads that arrive
    // meanwhile wait for it. Keys must be unique: a map built from a list keeps one entry per key
    // and drops a duplicate without an error.
    static const std::map<std::string, Hacer, std::less<>> t = {
        {std::string(cu::PALADIN), [](DisenoHumano& d) {
             // d arrives freshly default-built, and the assignments touch separate fields, so
             // their order does not matter. The corpulencia values in this table run from 0.8 for
             // pj_ch04 to 1.4 for pj_mutant, a useful range when adding a body.
             auto& a = d.atuendo;
             a.torso = To::ARMADURA; a.cabeza = Ca::YELMO_ABIERTO; a.metal = ORO; a.metal2 = hex("#f4f0e6");
             a.ropa = hex("#f2ead8"); a.capa = true; a.hombreras = true; a.corpulencia = 1.08f;
         }},
        {std::string(cu::ACORAZADO), [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.torso = To::ARMADURA; a.metal = ACERO; a.ropa = hex("#3a4a7a"); a.ropa2 = hex("#3a3430");
             a.peinado = Pe::CORTO; a.pelo = hex("#c8c2b8"); a.hombreras = true; a.corpulencia = 1.1f;
         }},
        {std::string(cu::CRUZADO), [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.torso = To::TUNICA; a.cabeza = Ca::CAPUCHA; a.ropa = hex("#e8e2d2"); a.ropa2 = hex("#6a6e76");
             a.capa = true; a.metal2 = hex("#b02020"); a.guantes = true;
         }},
        {std::string(cu::COMANDANTE), [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.torso = To::ARMADURA; a.metal = HIERRO; a.ropa = hex("#8a1c1c"); a.capa = true; a.hombreras = true;
             a.barba = true; a.pelo = hex("#3a2a1e"); a.peinado = Pe::CORTO; a.corpulencia = 1.12f;
         }},
        {std::string(cu::BRUJA), [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.mujer = true; a.torso = To::TOGA; a.cabeza = Ca::SOMBRERO; a.ropa = hex("#3a2a5e");
             // magia is set here without ojos_brillan, as in SOMBRA, pj_arissa and pj_ch40, so a
             // magic colour does not by itself ask for shining eyes. The reverse does not occur:
             // each entry that turns ojos_brillan on also names its magia.
             a.piel = hex("#f0dcd4"); a.pelo = hex("#e8e8f0"); a.peinado = Pe::LARGO; a.magia = hex("#a0c0ff");
         }},
        {std::string(cu::GUARDIANA), [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.mujer = true; a.torso = To::ARMADURA; a.cabeza = Ca::TIARA; a.metal = hex("#f0e0b0"); a.metal2 = ORO;
             a.ropa = hex("#f4f0e0"); a.pelo = hex("#e8c070"); a.peinado = Pe::LARGO; a.capa = true;
         }},
        {std::string(cu::SOMBRA), [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.mujer = true; a.torso = To::TUNICA; a.cabeza = Ca::CAPUCHA; a.ropa = hex("#201c26");
             a.ropa2 = hex("#18161c"); a.cuero = hex("#2a2024"); a.pelo = hex("#101014"); a.guantes = true;
             a.magia = hex("#b040ff");
         }},
        {std::string(cu::CORSARIA), [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.mujer = true; a.torso = To::CAMISA; a.cabeza = Ca::PANUELO; a.ropa = hex("#efe6d6");
             a.ropa2 = hex("#4a3426"); a.peinado = Pe::LARGO; a.pelo = hex("#5a2c18");
         }},
        {std::string(cu::RASTREADOR), [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.torso = To::TUNICA; a.cabeza = Ca::CAPUCHA; a.ropa = hex("#3e5e34"); a.ropa2 = hex("#4a3a28");
             a.guantes = true; a.barba = true;
         }},
        {std::string(cu::VANGUARDIA), [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.mujer = true; a.torso = To::ARMADURA; a.metal = hex("#c0c4cc"); a.ropa = hex("#2a6a8a");
             a.peinado = Pe::COLA; a.pelo = hex("#2a1a10"); a.hombreras = true;
         }},
        {std::string(cu::ESPADACHINA), [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.mujer = true; a.torso = To::CAMISA; a.ropa = hex("#a02030"); a.ropa2 = hex("#2a2228"); a.falda = true;
             a.peinado = Pe::MEDIO; a.pelo = hex("#141014");
         }},
        {std::string(cu::MONJE), [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.torso = To::TUNICA; a.ropa = hex("#d07a1e"); a.ropa2 = hex("#8a4a18"); a.peinado = Pe::CALVO;
             a.descalzo = true; a.piel = PIEL_MEDIA;
         }},
        {std::string(cu::CABALLERO_NEGRO), [](DisenoHumano& d) {
             auto& a = d.atuendo;
             // CUERNOS_YELMO is a choice of headgear made through cabeza. The separate cuernos
             // flag, which DEMONIO and several mob_ bodies turn on, stays at its default here.
             a.torso = To::ARMADURA; a.cabeza = Ca::CUERNOS_YELMO; a.metal = hex("#2a2a30"); a.metal2 = hex("#8a1010");
             a.ropa = hex("#600c10"); a.capa = true; a.hombreras = true; a.corpulencia = 1.15f;
             a.ojos_brillan = true; a.magia = hex("#ff3020");
         }},
        {std::string(cu::AMAZONA), [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.mujer = true; a.torso = To::ARMADURA; a.metal = hex("#b08040"); a.ropa = hex("#7a2a1a");
             // falda and pantalon are independent switches. This body turns one on and the other
             // off, while ESPADACHINA and pj_ch03 turn falda on and leave pantalon at its default.
             a.falda = true; a.ropa2 = hex("#6a4a2a"); a.pantalon = false; a.peinado = Pe::COLA;
             a.pelo = hex("#c89048"); a.piel = PIEL_MEDIA;
         }},
        {std::string(cu::ESQUELETO), [](DisenoHumano& d) {
             auto& a = d.atuendo;
             // Skeletal bodies take huesudo and calavera together, here and in CALAVERA and
             // jefe_espectro, with piel holding the bone colour. mob_desollado sets huesudo alone
             // and so keeps the default for calavera.
             a.torso = To::DESNUDO; a.huesudo = true; a.calavera = true; a.piel = hex("#e0d8c0");
             // A fully bare body needs three switches besides To::DESNUDO: pantalon and cinturon
             // off, descalzo on. KRAKEN, pj_mutant, mob_engendro and mob_centinela do the same.
             // The torso value alone is not enough: DEMONIO and pj_brute use it and leave pantalon
             // and cinturon at their defaults.
             a.pantalon = false; a.descalzo = true; a.cinturon = false; a.ojos_brillan = true; a.magia = hex("#60ff90");
         }},
        {std::string(cu::MOMIA), [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.torso = To::VENDAS; a.ropa = hex("#c8b890"); a.cinturon = false; a.descalzo = true;
             a.ojos_brillan = true; a.magia = hex("#ffd040"); a.corpulencia = 0.85f;
         }},
        {std::string(cu::CALAVERA), [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.torso = To::TOGA; a.cabeza = Ca::CAPUCHA; a.huesudo = true; a.calavera = true; a.piel = hex("#d8d0b8");
             a.ropa = hex("#1e2420"); a.ojos_brillan = true; a.magia = hex("#50ff80");
         }},
        {std::string(cu::BANDIDO), [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.torso = To::TUNICA; a.cabeza = Ca::PANUELO; a.ropa = hex("#5a4030"); a.ropa2 = hex("#2a2420");
             a.barba = true; a.guantes = true;
         }},
        {std::string(cu::DUENDE), [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.torso = To::HARAPOS; a.piel = hex("#6a9a3a"); a.orejas_largas = true; a.colmillos = true;
             // Sizes set through atuendo, such as cabeza_grande and corpulencia, leave
             // d.proporciones untouched. The class and pj_ entries all keep to that, because the
             // shared rig needs standard proportions; only mob_ and jefe_ entries change them.
             a.peinado = Pe::CALVO; a.cabeza_grande = 1.22f; a.descalzo = true; a.ropa = hex("#6a5030");
             // ojos gives the eyes a colour without the shine. The three entries that use it, this
             // one, mob_zombi and mob_apestado, do not set ojos_brillan.
             a.ojos = hex("#ffd030");
         }},
        {std::string(cu::ORCO), [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.torso = To::HARAPOS; a.piel = hex("#5a7a40"); a.colmillos = true; a.musculo = 1.0f;
             // hombreras does not require To::ARMADURA: this body, pj_ch05 and jefe_espectro wear
             // them over other torsos. Each entry that turns hombreras on also sets metal, so keep
             // the two together when copying a design.
             a.corpulencia = 1.25f; a.hombreras = true; a.peinado = Pe::CRESTA; a.metal = HIERRO; a.ropa = hex("#4a3424");
         }},
        {std::string(cu::DEMONIO), [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.torso = To::DESNUDO; a.piel = hex("#a02418"); a.cuernos = true; a.cola = true; a.garras = true;
             a.musculo = 0.8f; a.ojos_brillan = true; a.magia = hex("#ffd020"); a.ropa2 = hex("#201010");
             // metal2 is set although the torso is bare: each entry that turns cuernos on gives
             // metal2 a colour of its own. A new horned body that leaves it out would keep that
             // field's default tone.
             a.peinado = Pe::CALVO; a.descalzo = true; a.metal2 = hex("#2a2420");
         }},
        {std::string(cu::KRAKEN), [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.torso = To::DESNUDO; a.piel = hex("#3a7a80"); a.joroba = true; a.garras = true; a.cola = true;
             a.colmillos = true; a.peinado = Pe::CALVO; a.pantalon = false; a.descalzo = true; a.cinturon = false;
             a.ojos_brillan = true; a.magia = hex("#80ffe0"); a.corpulencia = 1.2f; a.metal2 = hex("#d0e0c0");
         }},
        {std::string(cu::OGRO), [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.torso = To::HARAPOS; a.piel = hex("#8a9a5a"); a.barriga = 1.0f; a.corpulencia = 1.35f;
             a.peinado = Pe::CALVO; a.colmillos = true; a.ropa = hex("#6a5238"); a.descalzo = true;
         }},
        {"pj_castle_guard_01", [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.torso = To::ARMADURA; a.cabeza = Ca::YELMO_ABIERTO; a.metal = ACERO; a.ropa = hex("#2e4c9c");
         }},
        {"pj_castle_guard_02", [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.torso = To::ARMADURA; a.cabeza = Ca::YELMO; a.metal = hex("#8c9098"); a.ropa = hex("#8c2020");
             a.hombreras = true;
         }},
        {"pj_ch39", [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.torso = To::TOGA; a.cabeza = Ca::SOMBRERO; a.ropa = hex("#2a4a9a"); a.barba = true;
             a.pelo = hex("#e0e0e0"); a.peinado = Pe::MEDIO; a.metal2 = hex("#e8c858");
         }},
        {"pj_ch05", [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.torso = To::DESNUDO; a.musculo = 1.0f; a.corpulencia = 1.15f; a.ropa2 = hex("#6a4a2a"); a.barba = true;
             a.peinado = Pe::LARGO; a.pelo = hex("#8a4a1a"); a.hombreras = true; a.metal = HIERRO;
         }},
        {"pj_arissa", [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.mujer = true; a.torso = To::TOGA; a.cabeza = Ca::TIARA; a.ropa = hex("#16121c"); a.pelo = hex("#3a1a40");
             a.peinado = Pe::LARGO; a.magia = hex("#c060ff");
         }},
        {"pj_erika_archer", [](DisenoHumano& d) {
             auto& a = d.atuendo;
             // Keys are matched whole and with case. pj_erika_archer and
             // pj_erika_archer_with_bow_arrow are therefore two separate entries, and a change to
             // the clothes of one has to be repeated in the other if they are to stay alike.
             a.mujer = true; a.torso = To::TUNICA; a.cabeza = Ca::CAPUCHA; a.ropa = hex("#3a6a30");
             a.ropa2 = hex("#4a3a28"); a.guantes = true; a.pelo = hex("#a05a20"); a.peinado = Pe::MEDIO;
         }},
        {"pj_erika_archer_with_bow_arrow", [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.mujer = true; a.torso = To::TUNICA; a.ropa = hex("#2e5a2a"); a.ropa2 = hex("#4a3a28"); a.guantes = true;
             a.pelo = hex("#a05a20"); a.peinado = Pe::COLA;
         }},
        {"pj_ch34", [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.torso = To::TUNICA; a.ropa = hex("#4a8a3a"); a.ropa2 = hex("#6a5a30"); a.orejas_largas = true;
             a.pelo = hex("#e8d080"); a.peinado = Pe::MEDIO; a.piel = PIEL_CLARA;
         }},
        {"pj_ch40", [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.torso = To::TOGA; a.cabeza = Ca::PANUELO; a.ropa = hex("#1e7a7a"); a.ropa2 = hex("#e0c070");
             a.barba = true; a.piel = PIEL_OSCURA; a.magia = hex("#60ffe0");
         }},
        {"pj_ch24", [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.torso = To::TUNICA; a.cabeza = Ca::PANUELO; a.ropa = hex("#2a2a30"); a.ropa2 = hex("#1a1a1e");
             a.cuero = hex("#3a2a24"); a.guantes = true; a.peinado = Pe::COLA;
         }},
        {"pj_brute", [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.torso = To::DESNUDO; a.musculo = 1.0f; a.corpulencia = 1.3f; a.peinado = Pe::CALVO; a.barba = true;
             a.ropa2 = hex("#5a3a2a"); a.guantes = true; a.piel = PIEL_MEDIA;
         }},
        {"pj_peasant_man", [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.torso = To::CAMISA; a.ropa = hex("#c8b890"); a.ropa2 = hex("#6a5038"); a.peinado = Pe::MEDIO;
             a.pelo = hex("#6a4a2a"); a.barriga = 0.5f;
         }},
        {"pj_ch03", [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.mujer = true; a.torso = To::CAMISA; a.ropa = hex("#a04a9a"); a.falda = true; a.ropa2 = hex("#e0a0d0");
             a.peinado = Pe::LARGO; a.pelo = hex("#20101a"); a.descalzo = true; a.piel = PIEL_MEDIA;
         }},
        {"pj_ch04", [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.torso = To::CAMISA; a.piel = hex("#8ab0a0"); a.cabeza_grande = 1.3f; a.peinado = Pe::CALVO;
             a.ojos_brillan = true; a.magia = hex("#40ff60"); a.ropa = hex("#506070"); a.corpulencia = 0.8f;
         }},
        {"pj_mutant", [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.torso = To::DESNUDO; a.piel = hex("#e4ecf2"); a.corpulencia = 1.4f; a.barriga = 0.7f; a.garras = true;
             a.pantalon = false; a.descalzo = true; a.cinturon = false; a.peinado = Pe::CALVO; a.colmillos = true;
             a.ojos_brillan = true; a.magia = hex("#60c0ff"); a.joroba = true;
         }},
        // Monster, boss and modular bodies: proportions of their own.
        {"mob_zombi", [](DisenoHumano& d) {
             auto& a = d.atuendo;
             // A mob_ body may change its proportions but need not. This one leaves them standard,
             // as do mob_tripon, mob_apestado, mob_centinela, mob_desollado and mob_carronero.
             a.torso = To::HARAPOS; a.piel = hex("#7a9a70"); a.ropa = hex("#4a4a3a"); a.descalzo = true;
             a.peinado = Pe::CORTO; a.pelo = hex("#2a2a20"); a.joroba = true; a.ojos = hex("#e0e040");
         }},
        {"mob_sombra", [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.torso = To::TOGA; a.cabeza = Ca::CAPUCHA; a.piel = hex("#202028"); a.ropa = hex("#141018");
             // The altura values in this table run from 0.7 for mob_diablillo to 1.25 for
             // jefe_espectro; entries that do not name it keep the default.
             a.ojos_brillan = true; a.magia = hex("#8060ff"); d.proporciones.altura = 1.1f;
         }},
        {"mob_tripon", [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.torso = To::DESNUDO; a.falda = true; a.ropa2 = hex("#5a8a2a"); a.pantalon = false; a.piel = PIEL_OSCURA;
             a.peinado = Pe::CRESTA; a.pelo = hex("#c02020"); a.descalzo = true; a.barriga = 0.6f;
         }},
        {"mob_apestado", [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.torso = To::HARAPOS; a.piel = hex("#4a8a8a"); a.cabeza_grande = 1.2f; a.colmillos = true; a.garras = true;
             a.peinado = Pe::CALVO; a.descalzo = true; a.ojos = hex("#f0f060");
         }},
        {"mob_engendro", [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.torso = To::DESNUDO; a.piel = hex("#6a9a4a"); a.cabeza_grande = 1.35f; a.joroba = true; a.barriga = 0.8f;
             a.peinado = Pe::CALVO; a.descalzo = true; a.pantalon = false; a.cinturon = false;
             // This is the one entry that changes piernas, and it leaves altura alone. With
             // cabeza_grande at 1.35, the largest in the table, the figure comes out short-legged
             // and top-heavy.
             d.proporciones.piernas = 0.8f;
         }},
        {"mob_bestia", [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.torso = To::DESNUDO; a.piel = hex("#5a1a1a"); a.cuernos = true; a.cola = true; a.garras = true;
             a.musculo = 1.0f; a.corpulencia = 1.3f; a.ojos_brillan = true; a.magia = hex("#ff8020");
             // hombros in proporciones and corpulencia in atuendo are two separate controls, and
             // this body raises both, to 1.2 and 1.3. mob_acorazado pairs 1.15 with 1.3, so when
             // tuning the width of either, look at both numbers.
             a.descalzo = true; a.peinado = Pe::CALVO; a.metal2 = hex("#d8c8a0"); d.proporciones.hombros = 1.2f;
         }},
        {"mob_diablillo", [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.torso = To::DESNUDO; a.piel = hex("#c03020"); a.cuernos = true; a.cola = true; a.orejas_largas = true;
             a.cabeza_grande = 1.3f; a.descalzo = true; a.peinado = Pe::CALVO; a.metal2 = hex("#302020");
             d.proporciones.altura = 0.7f;
         }},
        {"mob_imp", [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.torso = To::DESNUDO; a.piel = hex("#e05a18"); a.cuernos = true; a.cola = true; a.garras = true;
             a.ojos_brillan = true; a.magia = hex("#ffe040"); a.cabeza_grande = 1.25f; a.descalzo = true;
             // Only this entry and mob_puglin turn de_espaldas on. The flag sits in DisenoHumano
             // and not in Atuendo, so code that passes on just d.atuendo loses it, together with
             // the proportions.
             a.peinado = Pe::CALVO; a.metal2 = hex("#3a2010"); d.proporciones.altura = 0.8f; d.de_espaldas = true;
         }},
        {"mob_puglin", [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.torso = To::HARAPOS; a.piel = hex("#8ab0d8"); a.orejas_largas = true; a.colmillos = true;
             a.ropa = hex("#e8f0f8"); a.cabeza_grande = 1.25f; a.peinado = Pe::CALVO;
             d.proporciones.altura = 0.75f; d.de_espaldas = true;
         }},
        {"mob_centinela", [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.torso = To::DESNUDO; a.piel = hex("#7a7c80"); a.cuernos = true; a.garras = true; a.cola = true;
             a.joroba = true; a.ojos_brillan = true; a.magia = hex("#ff4030"); a.descalzo = true; a.peinado = Pe::CALVO;
             a.pantalon = false; a.cinturon = false; a.metal2 = hex("#4a4c50");
         }},
        {"mob_desollado", [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.torso = To::HARAPOS; a.piel = hex("#b85a5a"); a.huesudo = true; a.garras = true; a.descalzo = true;
             a.peinado = Pe::CALVO; a.ropa = hex("#3a2a2a"); a.colmillos = true;
         }},
        {"mob_carronero", [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.torso = To::HARAPOS; a.piel = hex("#4a3a4a"); a.joroba = true; a.garras = true; a.cuernos = true;
             a.descalzo = true; a.peinado = Pe::CRESTA; a.ropa = hex("#2a2a2a"); a.metal2 = hex("#a0a080");
         }},
        {"mob_acorazado", [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.torso = To::ARMADURA; a.cabeza = Ca::YELMO; a.metal = HIERRO; a.metal2 = hex("#a08040");
             // cu::ACORAZADO has its own function, so changing one design leaves the other as it
             // was. The same holds for mob_sombra beside cu::SOMBRA and jefe_paladin beside
             // cu::PALADIN.
             a.hombreras = true; a.corpulencia = 1.3f; d.proporciones.hombros = 1.15f;
         }},
        {"jefe_rey", [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.torso = To::ARMADURA; a.cabeza = Ca::CORONA; a.metal = ORO; a.metal2 = hex("#c02020");
             a.ropa = hex("#8a1020"); a.capa = true; a.barba = true; a.pelo = hex("#d0d0d0"); a.corpulencia = 1.15f;
             d.proporciones.altura = 1.15f;
         }},
        {"jefe_paladin", [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.torso = To::ARMADURA; a.cabeza = Ca::YELMO; a.metal = hex("#d8dce4"); a.metal2 = ORO;
             a.ropa = hex("#f0f0f8"); a.capa = true; a.hombreras = true; a.corpulencia = 1.15f;
             a.ojos_brillan = true; a.magia = hex("#80c0ff"); d.proporciones.altura = 1.2f;
         }},
        {"jefe_espectro", [](DisenoHumano& d) {
             auto& a = d.atuendo;
             a.torso = To::TOGA; a.cabeza = Ca::CAPUCHA; a.huesudo = true; a.calavera = true;
             a.piel = hex("#c8c0b0"); a.ropa = hex("#181424"); a.ojos_brillan = true; a.magia = hex("#a060ff");
             a.hombreras = true; a.metal = hex("#3a3040"); d.proporciones.altura = 1.25f;
         }},
    };
    return t;
}

}  // namespace

// A name that matches no key is not an error. A misspelt name therefore comes out as a plausible
// figure in plain clothes without a warning, so check the key first when a designed body looks
// generic.
DisenoHumano diseno_humano(std::string_view modelo) {
    DisenoHumano d;
    const auto& t = tabla();
    if (auto it = t.find(modelo); it != t.end()) {
        // Each value in the table holds a function, so this call cannot meet an empty
        // std::function, which would throw. Returning right after it keeps the draws below from
        // overwriting torso, ropa, mujer and peinado of a designed body.
        it->second(d);
        return d;
    }
    // Anything else: a clothed figure coloured from its name.
    auto& a = d.atuendo;
    // The second argument selects a separate draw from the same name: 1 for the torso, 2 to 4 for
    // the colour channels, 5 for mujer. Reusing a number would tie two traits together, and
    // renumbering would change the look of models that have no entry.
    const float h = azar_nombre(modelo, 1);
    // Two cuts split the draw into near thirds: 0.2 gives TUNICA, 0.5 gives CAMISA, and 0.66 or
    // more gives TOGA.
    a.torso = h < 0.33f ? To::TUNICA : h < 0.66f ? To::CAMISA : To::TOGA;
    // For draws from 0 to 1 each channel lands between 0.15 and 0.75, which keeps the cloth away
    // from near-black and near-white; a draw of 0.5 gives 0.45. Alpha is fixed at 1.
    a.ropa = glm::vec4(0.15f + 0.6f * azar_nombre(modelo, 2), 0.15f + 0.6f * azar_nombre(modelo, 3),
                       0.15f + 0.6f * azar_nombre(modelo, 4), 1.0f);
    // The hair is chosen from this field, so mujer must be assigned before peinado. A draw of 0.3
    // gives LARGO, while 0.4 already fails the test and gives CORTO.
    a.mujer = azar_nombre(modelo, 5) < 0.4f;
    a.peinado = a.mujer ? Pe::LARGO : Pe::CORTO;
    return d;
}

}  // namespace gen::modelos
