/*
 * Owns the scenes and switches between them by label or by position in the list. Each switch goes
 * through setNowScene, which releases the old scene and prepares the new one; the label history is
 * updated only after that succeeds.
 */
#include "classlib/dxt/SceneControl.h"

#include "classlib/dxt/Scene.h"
#include "classlib/excp/ArrayIndexOutOfBoundsException.h"
#include "classlib/excp/EmptyException.h"
#include "classlib/excp/Exception.h"
#include "classlib/sound/SoundManager.h"
#include "classlib/util/RepeatedBoxGuard.h"

namespace kolt::dxt {

namespace {

// Callers see only the library's base type, whatever the switch raised.
template <typename Switch>
Scene* switchPlainly(Switch&& perform)
{
    try {
        return perform();
    } catch (const excp::Exception& e) {
        throw excp::Exception(e.getMessage());
    }
}

}  // namespace

SceneControl::~SceneControl()
{
    // Cleared first because it points at a scene that deleteAll destroys.
    nowScene_ = nullptr;
    scenes_.deleteAll();
    labels_.clear();
}

void SceneControl::add(Scene* scene, int label)
{
    // The size before the add is the index the new scene is about to get.
    labels_.emplace(label, scenes_.size());
    scenes_.add(scene);
}

bool SceneControl::setNowScene(int index)
{
    if (scenes_.size() == 0) {
        throw excp::EmptyException(KString(u"SceneControl::setNowScene()###シーンが空です。"));
    }
    if (nowScene_ != nullptr) {
        nowScene_->release();
    }
    if (releaseSounds_) {
        if (soundManager_ != nullptr) {
            soundManager_->releaseAll();
        }
    } else {
        // Keeping the sounds lasts for one switch; the next one releases them again.
        releaseSounds_ = true;
    }
    // A box that repeats every frame shows once per visit of a scene.
    util::RepeatedBoxGuard::newVisit();
    ++visits_;

    nowScene_ = scenes_.get(index);
    // Wipes the request left from an earlier visit, which would otherwise still stand when the
    // scene is entered again.
    nowScene_->setState(SCENE_STAY);
    nowScene_->setNextLabel(0);
    // Release also runs before create, and twice when a scene is re-entered, so it must cope with
    // nothing being built.
    nowScene_->release();
    nowScene_->init();
    if (input_ != nullptr) {
        nowScene_->setKeys(input_);
    }
    if (!nowScene_->create(window_, device_)) {
        throw excp::Exception(KString(u"SceneControl::setNowScene()###Scene作成中に問題が起こりました。"));
    }
    return true;
}

Scene* SceneControl::callScene(int label)
{
    // An unknown label raises before the current scene is touched.
    const auto found = labels_.find(label);
    if (found == labels_.end()) {
        throw excp::ArrayIndexOutOfBoundsException(
            KString(u"SceneControl::callScene()###指定のラベルが見つかりませんでした。"));
    }
    return switchPlainly([&] {
        nowIndex_ = found->second;
        setNowScene(nowIndex_);
        previousLabel_ = nowLabel_;
        nowLabel_ = label;
        return nowScene_;
    });
}

Scene* SceneControl::nextScene()
{
    return switchPlainly([&] {
        // Wraps at the end: with three scenes, index 2 goes to 0.
        nowIndex_ = nowIndex_ + 1 >= scenes_.size() ? 0 : nowIndex_ + 1;
        setNowScene(nowIndex_);
        previousLabel_ = nowLabel_;
        nowLabel_ = labelOf();
        return nowScene_;
    });
}

Scene* SceneControl::previousScene()
{
    // callScene then stores the label being left, so repeated calls alternate: from 5 back to 2,
    // then from 2 back to 5.
    if (previousLabel_ != -1) {
        return callScene(previousLabel_);
    }
    return switchPlainly([&] {
        // Without a previous label it steps back by position, index 0 of three going to 2. An
        // empty list gives -1, but setNowScene raises before using it.
        nowIndex_ = nowIndex_ - 1 < 0 ? scenes_.size() - 1 : nowIndex_ - 1;
        setNowScene(nowIndex_);
        previousLabel_ = nowLabel_;
        nowLabel_ = labelOf();
        return nowScene_;
    });
}

Scene* SceneControl::firstScene()
{
    return switchPlainly([&] {
        nowIndex_ = 0;
        setNowScene(0);
        nowLabel_ = labelOf();
        return nowScene_;
    });
}

int SceneControl::labelOf() const
{
    for (const auto& [label, index] : labels_) {
        if (index == nowIndex_) {
            return label;
        }
    }
    // Also the value previousScene reads as no label.
    return -1;
}

Scene* SceneControl::sceneOf(int label)
{
    const auto found = labels_.find(label);
    return found != labels_.end() ? scenes_.get(found->second) : nullptr;
}

const Scene* SceneControl::sceneOf(int label) const
{
    const auto found = labels_.find(label);
    return found != labels_.end() ? scenes_.get(found->second) : nullptr;
}

}  // namespace kolt::dxt
