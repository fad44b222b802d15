// What a Modelo's instances are built from: the nodes of the file with their
// skeleton and mesh, the skeletons made from its skins, the meshes with their
// blend shapes, the textures of the materials. Filled by the reader
// (modelo_lectura.cpp), read by Modelo::instanciar. Private to this folder.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "motor/animacion/esqueleto.h"
#include "motor/animacion/modelo.h"
#include "motor/animacion/piel.h"
#include "motor/gpu/textura.h"

namespace motor {

struct Modelo::Datos {
    struct Nodo {
        std::string nombre;  // unique within the instance
        int padre = -1;
        std::vector<int> hijos;
        PoseHueso pose;
        int malla = -1;
        int piel = -1;
        int esqueleto = -1;  // group of the joint, -1 when not a joint
        int hueso = -1;
    };
    struct MallaD {
        std::shared_ptr<Malla> malla;
        std::vector<std::string> formas;  // blend shape names (every target of the file)
        std::vector<float> pesos;         // their starting weights
    };
    struct EsqueletoD {
        std::string nombre;
        int enganche = -1;  // node it hangs from, -1: the root
        std::vector<std::string> huesos;
        std::vector<int> padres;
        std::vector<PoseHueso> reposos;
    };
    struct PielD {
        PielPtr piel;
        int esqueleto = -1;
    };
    std::vector<Nodo> nodos;
    std::vector<int> raices;
    std::vector<MallaD> mallas;
    std::vector<EsqueletoD> esqueletos;
    std::vector<PielD> pieles;
    struct TexturaD {
        int imagen = -1;
        OpcionesTextura opciones;
    };
    std::vector<TexturaD> texturas;
    struct TexturasMaterial {
        int albedo = -1, normal = -1, orm = -1, rm = -1, emision = -1;
    };
    std::vector<TexturasMaterial> texturas_material;
    bool texturas_hechas = false;
};

}  // namespace motor
