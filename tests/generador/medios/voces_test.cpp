
namespace {

TEST(Voces, CadaLineaDelGuionDelJuegoTieneSuClipEnCadaIdioma) {
    auto texto = motor::Recursos::global().leer_texto(gen::medios::GUION);
    ASSERT_TRUE(texto) << "falta " << gen::medios::GUION;
    auto lineas = gen::medios::lineas_de_guion(*texto);
    EXPECT_FALSE(lineas.empty());
    for (const auto& l : lineas) {
        SCOPED_TRACE(l.idioma + "/" + l.id);
        auto bytes = motor::Recursos::global().leer_bytes("voz/" + l.idioma + "/" + l.id + ".ogg");
        ASSERT_TRUE(bytes);
        motor::Clip::Pcm pcm;
        std::string error;
        ASSERT_TRUE(motor::Clip::decodificar_ogg(bytes->data(), bytes->size(), pcm, &error)) << error;
        EXPECT_GT(pcm.muestras.size(), static_cast<std::size_t>(pcm.frecuencia / 4));
    }
}

}  // namespace
