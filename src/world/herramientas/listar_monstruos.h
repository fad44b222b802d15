// ListarMonstruos (--listar-monstruos): which model every monster of the
// table tools_dev/monstruos.tsv (a game resource the generator writes from
// the catalogue: code, name, sprite, level, species) gets. It writes
// monstruos_modelo.tsv in the user data folder, a line of five fields per
// input line of at least five (the first four as they stand, then the
// model), logs "[listar] listo" and ends the program; without the table it
// says so and ends with 1.
#pragma once
#include <string>
#include <string_view>

#include "motor/base/nodo.h"

namespace velmora {

class EscenaHerramientas;

class ListarMonstruos : public motor::Nodo {
public:
    static constexpr const char* TABLA = "tools_dev/monstruos.tsv";
    static constexpr const char* SALIDA = "monstruos_modelo.tsv";

    explicit ListarMonstruos(EscenaHerramientas& e);
    // The output for a table's text.
    static std::string listar(std::string_view tabla);

protected:
    void procesar(double delta) override;

private:
    EscenaHerramientas& _e;
    bool _hecho = false;
};

}  // namespace velmora
