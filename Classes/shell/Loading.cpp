/*
 * Builds the loading screen: createScene wraps an autoreleased layer in a new scene, and init
 * places two pictures about the middle of the visible area before giving the layer to
 * CallBack::showLoadFace, which carries on from there.
 */
#include "shell/Loading.h"

#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "shell/CallBack.h"

namespace {
constexpr float kTitleAboveCentre = 350;
}

engine::Scene* Loading::createScene() {
    Loading* layer = create();
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

std::vector<std::string> Loading::getPictures() {
    return {kBackground, kTitle, CallBack::kLoadingIndicator};
}

Loading* Loading::create() {
    return engine::createAutoreleased<Loading>();
}

bool Loading::init() {
    if (!Layer::init()) return false;
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    // A picture missing from a broken install leaves a gap, not a dead launch.
    engine::Sprite* background = engine::Sprite::createOrEmpty(kBackground);
    engine::Sprite* title = engine::Sprite::createOrEmpty(kTitle);
    background->setPosition(size.width * 0.5f, size.height * 0.5f);
    addChild(background);
    title->setPosition(size.width * 0.5f, size.height * 0.5f + kTitleAboveCentre);
    addChild(title);
    // Comes last, so that the layer already holds its background and title when showLoadFace gets
    // it.
    CallBack::getInstance()->showLoadFace(this);
    return true;
}
