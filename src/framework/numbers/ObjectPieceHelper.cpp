/*
 * Start only writes an error line and changes nothing, while RemoveHelper destroys the component
 * itself, so that call must be the last use of the pointer.
 */
#include "framework/numbers/ObjectPieceHelper.h"

#include "platform/core/Log.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"

namespace Game::Scripts::Helpers {

COLONY_COMPONENT_NOFIELDS(ObjectPieceHelper, "Game.Scripts.Helpers");

void ObjectPieceHelper::Start() { platform::Log::Error("If you dont need ObjectPieceHelper you have to delete that."); }

void ObjectPieceHelper::RemoveHelper() { platform::Scene::DestroyImmediate(this); }

}  // namespace Game::Scripts::Helpers
