/*
 * Times ten cleared frames with the GPU timer and checks that the last reading is above zero and
 * under a second.
 */
#include <gtest/gtest.h>

#include "apoyo/contexto_gl.h"
#include "motor/gpu/tiempo_gpu.h"

TEST(TiempoGpu, MeasuresFramesDrawn) {
    auto& gl = prueba::ContextoGL::uno();
    if (!gl.ok()) GTEST_SKIP() << "no GL context";
    gl.hacer_actual();
    motor::TiempoGpu t;
    ASSERT_TRUE(t.disponible());
    EXPECT_DOUBLE_EQ(t.ultimo_ms(), 0.0);
    for (int i = 0; i < 10; ++i) {
        t.empezar();
        t.empezar();  // a second start within a frame is ignored
        glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        t.terminar();
        t.terminar();
    }
    // Waits for the GPU to finish, so the reading does not depend on how far it has got.
    glFinish();
    EXPECT_GT(t.ultimo_ms(), 0.0);
    EXPECT_LT(t.ultimo_ms(), 1000.0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
