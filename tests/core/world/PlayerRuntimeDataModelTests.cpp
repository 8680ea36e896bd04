#include "core/world/PlayerRuntimeDataModel.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

TEST(PlayerRuntimeDataModel, InitializeCreatesAReleasedInputModel) {
    Models::PlayerRuntimeDataModel model;
    EXPECT_THROW(model.InputModel(), std::logic_error);

    model.Initialize();

    EXPECT_EQ(model.InputModel().InputDirection, glm::vec2(0.0f));
}

} // namespace
