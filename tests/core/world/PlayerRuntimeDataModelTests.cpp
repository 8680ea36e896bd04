/*
 * Checks that the input model can be read only after Initialize and then starts with no direction.
 */
#include <gtest/gtest.h>
#include <stdexcept>

#include "core/world/PlayerRuntimeDataModel.h"

namespace {

TEST(PlayerRuntimeDataModel, InitializeCreatesAReleasedInputModel) {
    Models::PlayerRuntimeDataModel model;
    EXPECT_THROW(model.InputModel(), std::logic_error);

    model.Initialize();

    EXPECT_EQ(model.InputModel().InputDirection, glm::vec2(0.0f));
}

} // namespace
