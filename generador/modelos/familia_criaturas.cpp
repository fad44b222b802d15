// Family "modelos_criaturas": every creature, animal, mount and large monster
// of the catalogue, each on its body plan, at the size the game shows it
// (the file is scaled by the inverse of the catalogue's scale), facing the
// way its family is read, with its clips under the names its family asks for.
#include <functional>
#include <map>

#include "core/catalogo/elenco.h"
#include "generador/modelos/catalogo.h"
#include "generador/modelos/clips_humano.h"
#include "generador/modelos/color.h"
#include "generador/modelos/comun.h"
#include "generador/modelos/criaturas.h"
#include "generador/modelos/humano.h"
#include "world/actores/montura.h"

namespace gen::modelos {

namespace {

using P = Especie::Plan;
using To = Atuendo::Torso;
using Ca = Atuendo::Cabeza;
using Pe = Atuendo::Peinado;

// Exactly one of the two functions is set, and which one it is selects the branch in criatura:
// humano is tested first, and otherwise especie is called without a test. An entry with both left
// empty would throw std::bad_function_call there, so build entries through E or H.
struct Ficha {
    std::function<void(Especie&)> especie;               // a body plan of its own
    std::function<void(Atuendo&, Proporciones&)> humano;  // or a human shape with clips of its own
};

// Leaves humano as an empty std::function, which converts to false. That false is what sends
// criatura to its body plan branch.
Ficha E(std::function<void(Especie&)> f) { return {std::move(f), nullptr}; }
// Mirror of E: especie stays empty and must not be called. criatura respects this because a set
// humano takes the entry down the other branch.
Ficha H(std::function<void(Atuendo&, Proporciones&)> f) { return {nullptr, std::move(f)}; }

// Hands out a reference to one shared table, so an iterator found in it stays valid while models
// are being built. The key also steers work done outside the table: a zm_ prefix gets clips
// renamed and filtered and the model turned round, a zp_ prefix gets it turned round. Renaming a
// key can therefore change more than the lookup.
const std::map<std::string, Ficha, std::less<>>& fichas() {
    // A local static is built on the first call, and the language makes other threads wait until
    // it is complete. The lambdas capture nothing and write only to the object passed in, so calls
    // on separate objects do not disturb each other. A repeated key raises no error: the map keeps
    // just one of the entries.
    static const std::map<std::string, Ficha, std::less<>> t = {
        {"fa_lobo", E([](Especie& e) { e.largo = 1.3f; e.alto = 0.8f; e.cabeza = 0.14f; e.cola = 0.5f; e.hocico = 1.2f;
                                       // Each lambda overrides a freshly constructed Especie, so a
                                       // field it does not mention keeps its default, the plan
                                       // included. The silla given here is a starting value:
                                       // criatura replaces it when the mounts' table has a row for
                                       // this model with a bone name.
                                       e.color = hex("#6a6a72"); e.color2 = hex("#c8c8c8"); e.silla = "Bone_001"; })},
        {"zp_lobo", E([](Especie& e) { e.largo = 1.3f; e.alto = 0.8f; e.cabeza = 0.15f; e.cola = 0.5f; e.hocico = 1.2f;
                                       e.color = hex("#4a5a7a"); e.color2 = hex("#b8c8e0"); e.ojos = hex("#ffd040"); e.ojos_brillan = true; })},
        {"fa_zorro", E([](Especie& e) { e.largo = 0.9f; e.alto = 0.45f; e.cabeza = 0.1f; e.cola = 0.45f; e.hocico = 1.3f;
                                        e.color = hex("#c8642a"); e.color2 = hex("#f0e8e0"); })},
        {"fa_toro", E([](Especie& e) { e.largo = 2.2f; e.alto = 1.5f; e.grosor = 1.3f; e.cabeza = 0.25f; e.cuernos = true;
                                       // The measures are those wanted in the game, since criatura
                                       // divides the finished model by the catalogue's scale. With
                                       // a scale of 0.5, this largo of 2.2 is written as 4.4 in
                                       // the file and shows as 2.2 again. A change of scale in the
                                       // catalogue therefore needs no edit here.
                                       e.cascos = true; e.cola = 0.6f; e.color = hex("#3a2418"); e.color2 = hex("#5a3a28"); })},
        {"fa_ciervo", E([](Especie& e) { e.largo = 1.6f; e.alto = 1.3f; e.cuello = 0.5f; e.cabeza = 0.15f; e.astas = true;
                                         e.cascos = true; e.cola = 0.12f; e.color = hex("#8a5a34"); e.color2 = hex("#e8d8c0"); })},
        {"fa_caballo", E([](Especie& e) { e.largo = 2.2f; e.alto = 1.6f; e.cuello = 0.75f; e.cabeza = 0.17f; e.hocico = 1.7f;
                                          e.grosor = 0.8f; e.cuello_alto = 0.55f; e.cascos = true; e.crin = true; e.cola = 0.8f; e.color = hex("#7a4a2a");
                                          // The bone names in silla differ from one mount to the
                                          // next, so they are data to be matched exactly,
                                          // underscores and hyphens included, and not a naming
                                          // scheme to tidy up.
                                          e.color2 = hex("#2a1a10"); e.color3 = hex("#2a2420"); e.silla = "Horse_Spine_1"; })},
        {"fa_camello", E([](Especie& e) { e.largo = 2.2f; e.alto = 1.9f; e.cuello = 0.8f; e.cabeza = 0.18f; e.joroba = true;
                                          e.cascos = true; e.cola = 0.4f; e.color = hex("#c8a070"); e.color2 = hex("#e0c8a0"); })},
        {"fa_conejo", E([](Especie& e) { e.largo = 0.5f; e.alto = 0.35f; e.cabeza = 0.09f; e.orejas_largas = true;
                                         e.cola = 0.06f; e.hocico = 0.6f; e.color = hex("#e8e0d8"); e.color2 = hex("#f0c8c8"); })},
        {"fa_chancho", E([](Especie& e) { e.largo = 1.1f; e.alto = 0.6f; e.grosor = 1.35f; e.cabeza = 0.16f; e.hocico = 0.8f;
                                          e.cascos = true; e.cola = 0.15f; e.color = hex("#e8a0a0"); e.color2 = hex("#f0b8b8"); })},
        {"fa_jabali", E([](Especie& e) { e.largo = 1.3f; e.alto = 0.8f; e.grosor = 1.25f; e.cabeza = 0.18f; e.colmillos = true;
                                         e.cascos = true; e.cola = 0.2f; e.melena = true; e.color = hex("#4a3020"); e.color2 = hex("#2a1a10"); })},
        {"fa_cocodrilo", E([](Especie& e) { e.largo = 2.8f; e.alto = 0.45f; e.cabeza = 0.16f; e.hocico = 3.0f; e.cola = 1.4f;
                                            e.orejas = false; e.cuello = 0.15f; e.color = hex("#3a5a2a"); e.color2 = hex("#b8b070"); })},
        {"fa_leona", E([](Especie& e) { e.largo = 1.8f; e.alto = 1.0f; e.cabeza = 0.17f; e.cola = 0.8f;
                                        e.color = hex("#c89a58"); e.color2 = hex("#e8d8b8"); })},
        {"fa_leon", E([](Especie& e) { e.largo = 1.9f; e.alto = 1.05f; e.cabeza = 0.19f; e.cola = 0.8f; e.melena = true;
                                       e.color = hex("#c89a58"); e.color2 = hex("#7a4a1a"); e.silla = "Horse_Spine-node"; })},
        {"fa_tigre", E([](Especie& e) { e.largo = 2.0f; e.alto = 1.0f; e.cabeza = 0.18f; e.cola = 0.9f;
                                        e.color = hex("#d8782a"); e.color2 = hex("#f4ece0"); e.silla = "spine_2"; })},
        {"fa_oso", E([](Especie& e) { e.largo = 1.9f; e.alto = 1.2f; e.grosor = 1.5f; e.cabeza = 0.22f; e.cola = 0.1f; e.hocico = 0.8f;
                                      e.color = hex("#5a3a22"); e.color2 = hex("#7a5a3a"); e.silla = "Ursidae_Spine_1"; })},
        {"fa_oso_blanco", E([](Especie& e) { e.largo = 2.0f; e.alto = 1.25f; e.grosor = 1.5f; e.cabeza = 0.22f; e.cola = 0.1f;
                                             e.color = hex("#e8e8e0"); e.color2 = hex("#f4f4f0"); })},
        {"fa_rinoceronte", E([](Especie& e) { e.largo = 3.0f; e.alto = 1.7f; e.grosor = 1.5f; e.cabeza = 0.3f; e.trompa = true;
                                              e.cascos = true; e.cola = 0.3f; e.color = hex("#8a8a88"); e.color2 = hex("#a0a09c"); })},
        {"fa_jirafa", E([](Especie& e) { e.largo = 2.2f; e.alto = 2.4f; e.cuello_largo = true; e.cuello = 1.6f; e.cabeza = 0.17f;
                                         e.cuernos = true; e.cascos = true; e.cola = 0.6f; e.color = hex("#d8a848"); e.color2 = hex("#7a4a20"); })},
        {"fa_dragon", E([](Especie& e) { e.largo = 3.0f; e.alto = 1.5f; e.cuello = 1.0f; e.cabeza = 0.28f; e.cola = 2.2f; e.alas = true;
                                         e.cuernos = true; e.orejas = false; e.hocico = 1.4f; e.color = hex("#b02a1a"); e.color2 = hex("#e0a040"); })},
        // The dragon mount: a rider's dragon on four legs, not a flier's shape
        // (the mount hangs its own leather wings): a long horned head, a long
        // neck, plates along the back and a thick tail, no mane nor ears.
        {"fa_dragon_montura", E([](Especie& e) { e.largo = 1.9f; e.alto = 1.05f; e.cuello = 0.7f; e.cuello_alto = 0.45f; e.cabeza = 0.19f;
                                                 // No silla is set in this entry, so it comes from
                                                 // this model's row in the mounts' table. Without
                                                 // such a row, or with an empty bone name in it, the
                                                 // default of Especie stays.
                                                 e.hocico = 1.6f; e.cola = 1.15f; e.grosor = 1.05f; e.cuernos = true; e.orejas = false;
                                                 e.espinas = true; e.color = hex("#8e2a1a"); e.color2 = hex("#e0a048");
                                                 e.color3 = hex("#efe2c4"); e.ojos = hex("#ffc030"); e.ojos_brillan = true; })},
        {"fa_dragon_negro", E([](Especie& e) { e.largo = 3.4f; e.alto = 1.7f; e.cuello = 1.1f; e.cabeza = 0.3f; e.cola = 2.5f; e.alas = true;
                                               e.cuernos = true; e.orejas = false; e.hocico = 1.4f; e.color = hex("#1a1a22");
                                               // In the body plan entries, every one that turns on
                                               // ojos_brillan also picks its own ojos colour, so
                                               // that the glow does not fall back on the default
                                               // eye colour. Keep the pair together when adding a
                                               // creature.
                                               e.color2 = hex("#4a2a6a"); e.ojos = hex("#c060ff"); e.ojos_brillan = true; })},
        {"sf_dragon", E([](Especie& e) { e.largo = 5.0f; e.alto = 2.4f; e.cuello = 1.8f; e.cabeza = 0.45f; e.cola = 4.0f; e.alas = true;
                                         e.cuernos = true; e.orejas = false; e.hocico = 1.5f; e.color = hex("#4a4a52"); e.color2 = hex("#a0a0b0");
                                         e.ojos = hex("#ff8020"); e.ojos_brillan = true; })},
        {"sf_dragon_sur", E([](Especie& e) { e.largo = 7.0f; e.alto = 3.2f; e.cuello = 2.4f; e.cabeza = 0.6f; e.cola = 5.0f; e.alas = true;
                                             e.cuernos = true; e.orejas = false; e.hocico = 1.5f; e.color = hex("#c0a030"); e.color2 = hex("#e8d8a0");
                                             e.ojos = hex("#40e0ff"); e.ojos_brillan = true; })},
        {"fa_tiburon", E([](Especie& e) { e.plan = P::PEZ; e.largo = 3.0f; e.alto = 0.0f; e.grosor = 0.9f; e.aleta = true; e.colmillos = true;
                                          // The fish, flier and insect entries all write alto as 0
                                          // explicitly. Leaving the line out would not mean zero:
                                          // it would bring back whatever height Especie starts
                                          // with.
                                          e.color = hex("#6a7a8a"); e.color2 = hex("#e8ecf0"); })},
        {"fa_pez", E([](Especie& e) { e.plan = P::PEZ; e.largo = 0.7f; e.alto = 0.0f; e.color = hex("#3a8ac8"); e.color2 = hex("#f0e060"); })},
        {"zp_pez_leon", E([](Especie& e) { e.plan = P::PEZ; e.largo = 0.5f; e.alto = 0.0f; e.espinas = true; e.aleta = true;
                                           e.color = hex("#c83a2a"); e.color2 = hex("#f0e0d0"); })},
        {"zp_pez_globo", E([](Especie& e) { e.plan = P::PEZ; e.largo = 0.5f; e.alto = 0.0f; e.grosor = 2.4f; e.espinas = true;
                                            e.color = hex("#d8c060"); e.color2 = hex("#f4f0e0"); })},
        {"zp_pez_abisal", E([](Especie& e) { e.plan = P::PEZ; e.largo = 0.8f; e.alto = 0.0f; e.grosor = 1.4f; e.cuernos = true;
                                             e.colmillos = true; e.color = hex("#2a2a3a"); e.color2 = hex("#4a3a5a");
                                             // Feature flags are not tied to one plan. This fish
                                             // sets cuernos and colmillos, which four-legged
                                             // entries use too, so a change to how a flag is
                                             // handled has to be checked against the entries of
                                             // the other plans.
                                             e.ojos = hex("#60ffe0"); e.ojos_brillan = true; })},
        {"zp_pez_espada", E([](Especie& e) { e.plan = P::PEZ; e.largo = 1.2f; e.alto = 0.0f; e.hocico = 2.5f; e.aleta = true;
                                             e.color = hex("#3a5a8a"); e.color2 = hex("#d0d8e8"); })},
        {"fa_halcon", E([](Especie& e) { e.plan = P::VOLADOR; e.largo = 0.5f; e.alto = 0.0f; e.cabeza = 0.07f; e.hocico = 0.5f;
                                         e.aleta = true; e.color = hex("#7a5a3a"); e.color2 = hex("#e8d8b8"); e.color3 = hex("#e0b030"); })},
        {"sf_halcon", E([](Especie& e) { e.plan = P::VOLADOR; e.largo = 1.4f; e.alto = 0.0f; e.cabeza = 0.2f; e.hocico = 0.5f;
                                         e.aleta = true; e.color = hex("#4a3a2a"); e.color2 = hex("#f0f0f0"); e.color3 = hex("#f0c030"); })},
        {"fa_cuervo", E([](Especie& e) { e.plan = P::VOLADOR; e.largo = 0.45f; e.alto = 0.0f; e.cabeza = 0.06f; e.hocico = 0.6f;
                                         e.aleta = true; e.color = hex("#1a1a20"); e.color2 = hex("#2a2a34"); e.color3 = hex("#3a3a3a"); })},
        {"zp_murcielago", E([](Especie& e) { e.plan = P::VOLADOR; e.largo = 0.4f; e.alto = 0.0f; e.cabeza = 0.07f; e.hocico = 0.3f;
                                             e.orejas_largas = true; e.color = hex("#3a2a2a"); e.color2 = hex("#5a3a3a");
                                             e.ojos = hex("#ff3030"); e.ojos_brillan = true; })},
        {"zp_dragon", E([](Especie& e) { e.plan = P::VOLADOR; e.largo = 1.0f; e.alto = 0.0f; e.cabeza = 0.14f; e.hocico = 1.2f;
                                         e.cola = 0.9f; e.color = hex("#3aa04a"); e.color2 = hex("#e0d060"); })},
        {"zp_dragon_evo", E([](Especie& e) { e.plan = P::VOLADOR; e.largo = 1.4f; e.alto = 0.0f; e.cabeza = 0.18f; e.hocico = 1.3f;
                                             e.cola = 1.3f; e.color = hex("#e07a20"); e.color2 = hex("#f8e0a0");
                                             e.ojos = hex("#ffff60"); e.ojos_brillan = true; })},
        {"zp_avispa", E([](Especie& e) { e.plan = P::INSECTO; e.largo = 0.45f; e.alto = 0.0f; e.cabeza = 0.06f; e.aguijon = true;
                                         e.color = hex("#1a1a1a"); e.color2 = hex("#e0b020"); e.color3 = hex("#c8e0f0"); })},
        {"zp_abeja", E([](Especie& e) { e.plan = P::INSECTO; e.largo = 0.4f; e.alto = 0.0f; e.cabeza = 0.06f; e.grosor = 1.3f;
                                        e.aguijon = true; e.color = hex("#2a2010"); e.color2 = hex("#f0c030"); e.color3 = hex("#e0f0ff"); })},
        {"zp_abejon", E([](Especie& e) { e.plan = P::INSECTO; e.largo = 0.55f; e.alto = 0.0f; e.cabeza = 0.07f; e.grosor = 1.2f;
                                         e.color = hex("#1a3a2a"); e.color2 = hex("#2a6a4a"); e.color3 = hex("#80a090"); })},
        {"mob_arania", E([](Especie& e) { e.plan = P::ARACNIDO; e.largo = 0.9f; e.alto = 0.35f; e.color = hex("#2a2a2a");
                                          e.color2 = hex("#8a1a1a"); e.ojos = hex("#ff2020"); e.ojos_brillan = true; })},
        {"zp_arana", E([](Especie& e) { e.plan = P::ARACNIDO; e.largo = 0.9f; e.alto = 0.35f; e.color = hex("#4a2a5a");
                                        e.color2 = hex("#8a4aa0"); e.ojos = hex("#60ff60"); e.ojos_brillan = true; })},
        {"an_arana_terror", E([](Especie& e) { e.plan = P::ARACNIDO; e.largo = 1.6f; e.alto = 0.6f; e.color = hex("#3a3a3a");
                                               e.color2 = hex("#6a5a2a"); e.ojos = hex("#ff4010"); e.ojos_brillan = true; })},
        {"sf_aracne", E([](Especie& e) { e.plan = P::ARACNIDO; e.largo = 3.5f; e.alto = 1.3f; e.color = hex("#1a1a1a");
                                         e.color2 = hex("#e0c040"); e.ojos = hex("#ff2040"); e.ojos_brillan = true; e.aguijon = true; })},
        {"zp_cangrejo", E([](Especie& e) { e.plan = P::ARACNIDO; e.largo = 0.6f; e.alto = 0.22f; e.patas_n = 6; e.pinzas = true;
                                           // The crab shares the ARACNIDO plan with the spiders
                                           // and is set apart by its fields: it is the one entry
                                           // that overrides patas_n, and it adds pinzas and
                                           // caparazon. A change to that plan therefore reaches
                                           // the crab as well.
                                           e.caparazon = true; e.color = hex("#c0402a"); e.color2 = hex("#e08a5a"); e.color3 = hex("#d05030"); })},
        {"zp_serpiente", E([](Especie& e) { e.plan = P::SERPIENTE; e.largo = 2.0f; e.color = hex("#4a7a2a"); e.color2 = hex("#c8c060");
                                            // The snake gives a largo and no alto, the reverse of
                                            // the jelly, ghost, skull and eye entries below, which
                                            // give an alto and no largo. The measure left out
                                            // stays at its default.
                                            e.ojos = hex("#ffe020"); })},
        {"mob_gomita", E([](Especie& e) { e.plan = P::GELATINA; e.alto = 0.45f; e.color = hex("#5ad06a"); e.color2 = hex("#a0f0a0"); })},
        {"zp_fantasma", E([](Especie& e) { e.plan = P::FANTASMA; e.alto = 0.55f; e.color = hex("#c0d8f0"); e.ojos = hex("#1a1a40"); })},
        {"zp_calavera", E([](Especie& e) { e.plan = P::CALAVERA; e.alto = 0.32f; e.color = hex("#e8e0c8"); e.ojos = hex("#40ff80");
                                           e.ojos_brillan = true; })},
        {"sf_ojo", E([](Especie& e) { e.plan = P::OJO; e.alto = 0.9f; e.color = hex("#8a2a4a"); e.color2 = hex("#f0e8e0");
                                      e.color3 = hex("#101010"); e.ojos = hex("#e0c020"); e.ojos_brillan = true; })},
        // Human shapes with clips of their own.
        {"zm_yeti", H([](Atuendo& a, Proporciones& p) { a.torso = To::DESNUDO; a.piel = hex("#e4ecf2"); a.corpulencia = 1.4f; a.garras = true;
                                                         // Human entries receive two objects: Atuendo for
                                                         // looks and Proporciones for the skeleton. Only the
                                                         // second reaches rig_humano, so p.altura and
                                                         // p.piernas alter the bones, while a.corpulencia or
                                                         // a.cabeza_grande act later, when the body is added
                                                         // over the finished rig.
                                                         a.pantalon = false; a.descalzo = true; a.cinturon = false; a.peinado = Pe::CALVO; a.colmillos = true; p.altura = 1.0f; })},
        {"zm_ninja", H([](Atuendo& a, Proporciones& p) { a.torso = To::TUNICA; a.cabeza = Ca::PANUELO; a.ropa = hex("#1e1e24"); a.ropa2 = hex("#2a2a34");
                                                          a.cabeza_grande = 1.5f; p.altura = 0.7f; })},
        {"zm_frog", H([](Atuendo& a, Proporciones& p) { a.torso = To::DESNUDO; a.piel = hex("#5aa040"); a.cabeza_grande = 1.6f; a.peinado = Pe::CALVO;
                                                         a.pantalon = false; a.descalzo = true; a.cinturon = false; a.barriga = 0.8f; p.altura = 0.6f; p.piernas = 0.8f; })},
        {"zm_dino", H([](Atuendo& a, Proporciones& p) { a.torso = To::DESNUDO; a.piel = hex("#4a9a4a"); a.cola = true; a.colmillos = true; a.garras = true;
                                                         a.peinado = Pe::CRESTA; a.pelo = hex("#e06020"); a.pantalon = false; a.descalzo = true; a.cinturon = false;
                                                         a.cabeza_grande = 1.5f; p.altura = 0.7f; })},
        {"zm_fish", H([](Atuendo& a, Proporciones& p) { a.torso = To::DESNUDO; a.piel = hex("#3a8aa0"); a.cabeza_grande = 1.5f; a.peinado = Pe::CRESTA;
                                                         a.pelo = hex("#f0a030"); a.pantalon = false; a.descalzo = true; a.colmillos = true; p.altura = 0.7f; })},
        {"zm_mushroomking", H([](Atuendo& a, Proporciones& p) { a.torso = To::TOGA; a.ropa = hex("#e8e0d0"); a.cabeza = Ca::SOMBRERO; a.cabeza_grande = 1.6f;
                                                                 a.peinado = Pe::CALVO; a.barba = true; a.pelo = hex("#f0f0f0"); a.metal2 = hex("#e0c040"); p.altura = 0.6f; })},
        {"zm_demon", H([](Atuendo& a, Proporciones& p) { a.torso = To::DESNUDO; a.piel = hex("#c02a2a"); a.cuernos = true; a.cola = true; a.cabeza_grande = 1.5f;
                                                          // Here the companion of ojos_brillan is magia and
                                                          // not ojos: every human entry with glowing eyes sets
                                                          // a magia colour as well.
                                                          a.peinado = Pe::CALVO; a.descalzo = true; a.ojos_brillan = true; a.magia = hex("#ffe040"); p.altura = 0.7f; })},
        {"zm_bluedemon", H([](Atuendo& a, Proporciones& p) { a.torso = To::DESNUDO; a.piel = hex("#3a5ad0"); a.cuernos = true; a.cola = true; a.cabeza_grande = 1.5f;
                                                              a.peinado = Pe::CALVO; a.descalzo = true; a.ojos_brillan = true; a.magia = hex("#ff60ff"); p.altura = 0.7f; })},
        {"zm_cactoro", H([](Atuendo& a, Proporciones& p) { a.torso = To::DESNUDO; a.piel = hex("#4a8a3a"); a.garras = true; a.cabeza_grande = 1.4f;
                                                            a.peinado = Pe::CRESTA; a.pelo = hex("#e050a0"); a.pantalon = false; a.descalzo = true; a.cinturon = false;
                                                            a.corpulencia = 1.3f; p.altura = 0.7f; })},
        {"zm_tribal", H([](Atuendo& a, Proporciones& p) { a.torso = To::DESNUDO; a.falda = true; a.ropa2 = hex("#5a8a2a"); a.piel = hex("#8a5a3a");
                                                           a.peinado = Pe::CRESTA; a.pelo = hex("#e03030"); a.cabeza_grande = 1.45f; a.descalzo = true; p.altura = 0.7f; })},
        {"zm_orc", H([](Atuendo& a, Proporciones& p) { a.torso = To::HARAPOS; a.piel = hex("#5a8a40"); a.colmillos = true; a.musculo = 1.0f; a.corpulencia = 1.3f;
                                                        a.cabeza_grande = 1.35f; a.peinado = Pe::CRESTA; a.ropa = hex("#5a3a24"); p.altura = 0.8f; })},
        {"zm_orc_skull", H([](Atuendo& a, Proporciones& p) { a.torso = To::HARAPOS; a.piel = hex("#4a7a3a"); a.colmillos = true; a.musculo = 1.0f;
                                                              a.corpulencia = 1.3f; a.cabeza = Ca::CUERNOS_YELMO; a.metal = hex("#e0d8c0");
                                                              a.metal2 = hex("#c8c0a8"); a.cabeza_grande = 1.35f; p.altura = 0.8f; })},
        {"zm_bunny", H([](Atuendo& a, Proporciones& p) { a.torso = To::DESNUDO; a.piel = hex("#f0ece8"); a.orejas_largas = true; a.cabeza_grande = 1.6f;
                                                          a.peinado = Pe::CALVO; a.pantalon = false; a.descalzo = true; a.cinturon = false; a.cola = true; p.altura = 0.6f; })},
        {"zm_birb", H([](Atuendo& a, Proporciones& p) { a.torso = To::DESNUDO; a.piel = hex("#8a6a4a"); a.cabeza_grande = 1.7f; a.peinado = Pe::CRESTA;
                                                         a.pelo = hex("#5a4030"); a.ojos = hex("#f0c020"); a.pantalon = false; a.descalzo = true; a.cinturon = false;
                                                         a.barriga = 1.0f; p.altura = 0.55f; })},
        {"zm_alien", H([](Atuendo& a, Proporciones& p) { a.torso = To::CAMISA; a.ropa = hex("#6a4aa0"); a.piel = hex("#9ad0a0"); a.cabeza_grande = 1.7f;
                                                          a.peinado = Pe::CALVO; a.ojos_brillan = true; a.magia = hex("#203020"); p.altura = 0.6f; })},
        {"zm_monkroose", H([](Atuendo& a, Proporciones& p) { a.torso = To::TOGA; a.ropa = hex("#8a6a3a"); a.piel = hex("#c8a060"); a.joroba = true;
                                                              a.cabeza_grande = 1.5f; a.peinado = Pe::CALVO; a.orejas_largas = true; p.altura = 0.6f; })},
        {"zp_esqueleto", H([](Atuendo& a, Proporciones&) { a.torso = To::DESNUDO; a.huesudo = true; a.calavera = true; a.piel = hex("#e0d8c0");
                                                            // The second parameter has no name because the
                                                            // skeletons keep the default proportions. It must
                                                            // still be in the signature, or the lambda would not
                                                            // fit the std::function type of Ficha::humano.
                                                            a.pantalon = false; a.descalzo = true; a.cinturon = false; a.ojos_brillan = true; a.magia = hex("#ff4020"); })},
        {"zp_esqueleto_espada", H([](Atuendo& a, Proporciones&) { a.torso = To::ARMADURA; a.cabeza = Ca::YELMO_ABIERTO; a.huesudo = true; a.calavera = true;
                                                                   a.piel = hex("#e0d8c0"); a.metal = hex("#6a6a70"); a.ojos_brillan = true; a.magia = hex("#40c0ff"); })},
        {"sf_troll", H([](Atuendo& a, Proporciones& p) { a.torso = To::HARAPOS; a.piel = hex("#6a8a6a"); a.barriga = 1.0f; a.corpulencia = 1.5f; a.colmillos = true;
                                                          a.orejas_largas = true; a.peinado = Pe::CALVO; a.descalzo = true; a.ropa = hex("#5a4a30"); p.altura = 1.6f; })},
        {"sf_golem", H([](Atuendo& a, Proporciones& p) { a.torso = To::DESNUDO; a.piel = hex("#7a7068"); a.corpulencia = 1.6f; a.musculo = 1.0f; a.peinado = Pe::CALVO;
                                                          a.pantalon = false; a.descalzo = true; a.cinturon = false; a.ojos_brillan = true; a.magia = hex("#ff9020");
                                                          a.hombreras = true; a.metal = hex("#5a5048"); a.joroba = true; p.altura = 1.5f; p.hombros = 1.3f; })},
        {"sf_minotauro", H([](Atuendo& a, Proporciones& p) { a.torso = To::DESNUDO; a.piel = hex("#5a3a2a"); a.cuernos = true; a.colmillos = true; a.musculo = 1.0f;
                                                              a.corpulencia = 1.4f; a.peinado = Pe::CRESTA; a.pelo = hex("#2a1a10"); a.ropa2 = hex("#6a2a1a");
                                                              a.metal2 = hex("#e8e0c8"); a.cabeza_grande = 1.3f; p.altura = 1.45f; })},
        {"fa_elemental", H([](Atuendo& a, Proporciones& p) { a.torso = To::DESNUDO; a.piel = hex("#6a5a4a"); a.corpulencia = 1.6f; a.peinado = Pe::CALVO;
                                                              a.pantalon = false; a.descalzo = true; a.cinturon = false; a.ojos_brillan = true; a.magia = hex("#40e0ff");
                                                              a.hombreras = true; a.metal = hex("#4a9ab0"); a.joroba = true; p.altura = 1.4f; })},
        {"fa_elemental2", H([](Atuendo& a, Proporciones& p) { a.torso = To::VENDAS; a.ropa = hex("#8a5a30"); a.cabeza_grande = 1.8f; a.cuernos = true;
                                                               a.ojos_brillan = true; a.magia = hex("#ffd040"); a.corpulencia = 1.4f; p.altura = 1.3f; p.piernas = 0.7f; })},
    };
    // Returned by reference to const: callers share the table and cannot alter it, and no copy of
    // its many std::function objects is made per model.
    return t;
}

// The pack names of the zm_ family and the file names of an_arana_terror.
const std::map<std::string, std::string> ZM = {{"reposo", "Idle"}, {"caminar", "Walk"}, {"correr", "Run"}, {"golpe", "Punch"},
                                               {"golpe2", "Weapon"}, {"dolor", "HitReact"}, {"morir", "Death"}, {"saltar", "Jump"},
                                               {"reposo2", "Wave"}};

// Gives clips new names from a table of old name to new name. With solo_estos set, clips missing
// from the table are dropped; without it they pass through unchanged. With ZM, "caminar" becomes
// "Walk", and a clip that ZM does not list disappears. Table entries that match no clip are
// ignored, and the order of the surviving clips is kept.
void renombrar(EscenaGlb& e, const std::map<std::string, std::string>& nombres, bool solo_estos) {
    std::vector<ClipGlb> r;
    for (auto& c : e.clips) {
        // Each clip is looked up once, by the name it came in with, so renames do not chain: with
        // a to b and b to c in the table, a clip called a ends as b. Two old names given the same
        // new name would leave two clips sharing it.
        auto it = nombres.find(c.nombre);
        if (it != nombres.end()) c.nombre = it->second;
        else if (solo_estos) continue;
        // The name has to be changed before this move, since c is left in a moved-from state
        // afterwards. Moving avoids copying the animation data.
        r.push_back(std::move(c));
    }
    // Replacing the whole vector is what discards the skipped clips, and it also clears away the
    // moved-from shells left by the loop.
    e.clips = std::move(r);
}

// Turns the catalogue's alias rows for one model upside down, into the old name to new name shape
// renombrar expects: a pair with clave X and valor Y yields Y to X, so a clip built as Y is
// written as X. If two claves share a valor, the later one wins and the clip gets just that name.
// Several rows for the same model are merged, and a model without rows gives an empty map.
std::map<std::string, std::string> alias_del_catalogo(std::string_view modelo) {
    std::map<std::string, std::string> r;
    for (const auto& a : velmora::Elenco::ALIAS_ANIM)
        if (a.modelo == modelo)
            for (const auto& p : a.clips) r[std::string(p.valor)] = std::string(p.clave);
    return r;
}

// Builds one finished model in memory: shape and clips first, then clip names, then size, then
// facing. A name without an entry is not an error; it yields a default Especie with a colour drawn
// from its name, so a new catalogue name produces a model before anyone describes it.
EscenaGlb criatura(const std::string& n, const Contexto& c) {
    const auto& t = fichas();
    auto it = t.find(n);
    EscenaGlb e;
    // The else branch takes two cases, a name with its own body plan and a name not in the table
    // at all, which is why it is compared with end() again there.
    if (it != t.end() && it->second.humano) {
        Atuendo a;
        Proporciones p;
        // The entry must fill a and p before the next steps, because the rig is computed from p at
        // once and is const from then on. Proportions changed later would have no effect on bones
        // or clips.
        it->second.humano(a, p);
        const Rig rig = rig_humano(p);
        // The scene gets its own bone list here, while agregar_humano and clips_humanos keep
        // working from rig. Renaming the Hips bone in e.huesos further down therefore leaves the
        // rig itself as it was.
        e.huesos = rig.a_glb();
        agregar_humano(e, rig, a, c.rapido ? 1.6f : 1.0f);
        e.clips = clips_humanos(rig);
        // Its own clips only: without a "Hips" bone the shared library is not merged in.
        for (auto& h : e.huesos)
            if (h.nombre == "Hips") h.nombre = "Pelvis";
    } else {
        // Starts from the defaults, which the entry then overrides field by field. Everything that
        // shapes the creature has to be in s before hacer_criatura is called, the saddle bone
        // included.
        Especie s;
        if (it != t.end()) it->second.especie(s);
        else {
            // The numbers 1, 2 and 3 ask for a separate value per colour channel. For a value
            // between 0 and 1 the result lies between 0.2 and 0.8, for example 0.2 + 0.6 * 0.5 =
            // 0.5, which keeps the colour away from pure black and pure white. Alpha is fixed at
            // 1.
            s.color = glm::vec4(0.2f + 0.6f * azar_nombre(n, 1), 0.2f + 0.6f * azar_nombre(n, 2), 0.2f + 0.6f * azar_nombre(n, 3), 1.0f);
        }
        // A mount's rider sits on the bone its row of the mounts' table names.
        for (const auto& m : velmora::Montura::tipos())
            if (m.modelo == n && !m.hueso.empty()) s.silla = std::string(m.hueso);
        e = hacer_criatura(s);
    }
    // With true, a zm_ model keeps no clips but those ZM lists, at most nine different names. This
    // must come before the alias step, which then sees the new names: an alias for a zm_ model has
    // to refer to "Walk", not to "caminar".
    if (n.starts_with("zm_")) renombrar(e, ZM, true);
    // False keeps the clips the aliases do not mention, so a model with one alias does not lose
    // its other animations. Passing true here would strip them.
    if (auto alias = alias_del_catalogo(n); !alias.empty()) renombrar(e, alias, false);
    // A scale of zero or less is skipped, which also keeps the division from blowing up, and a
    // scale of exactly 1 needs no work. A scale of 2 shrinks the model by 0.5, so a body 1.2 high
    // is stored as 0.6 and the game's doubling brings it back to 1.2.
    const double k = velmora::Elenco::escala_de(n);
    if (k > 0.0 && k != 1.0) escalar(e, static_cast<float>(1.0 / k));
    // One condition joined with "or", so a model is turned at most once. Split into separate
    // tests, a zm_ model that is also listed in de_espaldas would be turned twice.
    if (n.starts_with("zm_") || n.starts_with("zp_") || velmora::Elenco::de_espaldas(n)) voltear(e);
    return e;
}

// Works through the catalogue's list of names, not the keys of fichas, so an entry whose name is
// not in that list is never built by this function. The result of en_paralelo is passed on as the
// result of the family.
bool hacer_criaturas(const Contexto& c) {
    const auto& nombres = catalogo().criaturas;
    // The lambda holds c and nombres by reference, so it must not be run after this function
    // returns. Each index builds its own scene and writes under its own name; the shared tables
    // are only read, and code added to criatura should keep it that way.
    return en_paralelo(static_cast<int>(nombres.size()), [&](int i) {
        const auto& n = nombres[static_cast<std::size_t>(i)];
        return escribir_modelo(c, n, criatura(n, c));
    });
}

}  // namespace

// hacer_criaturas sits in the unnamed namespace and cannot be named from another source file, so
// this registration is how the rest of the generator gets to it. The string is the family's name
// and must stay in step with whatever asks for the family by name.
GEN_FAMILIA("modelos_criaturas", hacer_criaturas);

}  // namespace gen::modelos
