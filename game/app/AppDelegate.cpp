/*
 * Sets up the game at launch and hands control to the loading screen. The host calls
 * tumblefern_start() to create the application object, whose callbacks then configure the view,
 * sound, advertisement policy and first scene. The order in the launch callback matters, since
 * later steps read what earlier ones stored.
 */
#include "game/app/AppDelegate.h"

#include <memory>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/jni/jni_helper.h"
#include "engine/services/analytics.h"
#include "game/app/Ad_Policy.h"
#include "game/app/Globals.h"
#include "game/app/SavedSettings.h"
#include "game/app/ScreenFit.h"
#include "game/bridge/BridgeClass.h"
#include "game/bridge/Quorvex.h"
#include "game/screens/Loading_Screen.h"

using namespace tf;

void AppDelegate::initGLContextAttrs()
{
    GLContextAttrs attrs;
    attrs.redBits = attrs.greenBits = attrs.blueBits = attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching()
{
    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    // A view the director already has is kept; one is created only when there is none.
    if (!view) {
        view = GLView::create("Tumblefern");
        director->setOpenGLView(view);
    }
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    // The real frame size is stored before the design resolution is set, and the screen fit is
    // computed from it.
    Device_SIZE = view->getFrameSize();
    view->setDesignResolutionSize(1136, 640, ResolutionPolicy::ExactFit);
    Compute_Screen_Fit(Device_SIZE);

    // The defaults are written before the saved volumes are applied, so a first run has values to
    // read.
    Write_First_Run_Defaults();
    SimpleAudioEngine::getInstance()->playBackgroundMusic("MainScreen_Music.mp3", true);
    Apply_Saved_Volumes();

    // The host's answer is taken before the first scene exists, so no scene asks for an
    // advertisement under the earlier setting.
    Adopt_Host_Ad_Policy(BridgeClass::Ad_Policy_Answer());
    analytics().initialise(JniHelper::getEnv(), JniHelper::getActivity());
    Quorvex::installFrameHook();
    director->runWithScene(Loading_Screen::createScene());
    return true;
}

std::vector<std::string> AppDelegate::firstScenePictures() const { return Loading_Screen::Pictures(); }

void AppDelegate::applicationDidEnterBackground() { Director::getInstance()->stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { Director::getInstance()->startAnimation(); }

extern "C" void tumblefern_start()
{
    logDebug("tumblefern_start: creating the application");
    static std::unique_ptr<AppDelegate> app;
    // The old application is destroyed before the new one is constructed. Assignment alone would
    // have both alive for a moment.
    app.reset();
    app = std::make_unique<AppDelegate>();
}
