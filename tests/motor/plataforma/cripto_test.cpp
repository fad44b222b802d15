/*
 * Checks the hashing, random bytes and hex output of Cripto against fixed answers. The digest of
 * "abc" is expected from a text, a plain file and a user data file, so the three ways in must
 * agree. The file test points the process-wide DatosUsuario at a temporary folder and resets its
 * root at the end.
 */
#include <gtest/gtest.h>

#include "apoyo/carpeta_temporal.h"
#include "motor/plataforma/cripto.h"
#include "motor/plataforma/datos_usuario.h"

using motor::Cripto;

TEST(PlataformaCripto, Sha256MatchesKnownVectors) {
    EXPECT_EQ(Cripto::sha256_texto(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Cripto::sha256_texto("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Cripto::sha256_texto("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

TEST(PlataformaCripto, Sha256OfFilesReadInPieces) {
    CarpetaTemporal tmp("velmora-sha");
    std::string grande(200000, 'a');  // several reading pieces
    tmp.escribir("grande.bin", grande);
    tmp.escribir("abc.txt", "abc");
    // A failed read becomes "", which equals no digest, so it shows up as a plain mismatch.
    EXPECT_EQ(Cripto::sha256_archivo(tmp / "grande.bin").value_or(""), Cripto::sha256_texto(grande));
    EXPECT_EQ(Cripto::sha256_archivo(tmp / "abc.txt").value_or(""),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_FALSE(Cripto::sha256_archivo(tmp / "no_hay").has_value());

    auto& datos = motor::DatosUsuario::global();
    ASSERT_TRUE(datos.usar_raiz(tmp / "datos"));
    ASSERT_TRUE(datos.escribir_texto("actualizacion/descarga.tmp", "abc"));
    EXPECT_EQ(Cripto::sha256_datos("actualizacion/descarga.tmp").value_or(""),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // abc.txt does exist one level above the root, so the refusal comes from the path, not from a
    // missing file.
    EXPECT_FALSE(Cripto::sha256_datos("../abc.txt").has_value());
    datos.usar_raiz("");
}

TEST(PlataformaCripto, RandomBytesHaveTheSizeAskedAndDiffer) {
    auto a = Cripto::bytes_aleatorios(32);
    auto b = Cripto::bytes_aleatorios(32);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->size(), 32u);
    // Two honest draws of 32 bytes coincide with a chance of 1 in 2^256.
    EXPECT_NE(*a, *b);
    EXPECT_EQ(Cripto::bytes_aleatorios(0)->size(), 0u);
    EXPECT_EQ(Cripto::hex(std::vector<std::uint8_t>{0x00, 0xab, 0xff}), "00abff");
}
