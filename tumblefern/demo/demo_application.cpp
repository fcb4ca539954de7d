/*
 * Sets up the director for the demo and shows screen 0. An existing GL view is kept; otherwise one
 * is made, and that must come first because the design resolution is set on the view. Background
 * and foreground merely stop and restart the frame loop.
 */
#include "tumblefern/demo/demo_application.h"

#include "engine/director/director.h"
#include "tumblefern/demo/demo_scene.h"

namespace tf {

void DemoApplication::initGLContextAttrs() { setGLContextAttrs(GLContextAttrs{}); }

bool DemoApplication::applicationDidFinishLaunching()
{
    Director* d = Director::getInstance();
    if (!d->getOpenGLView()) d->setOpenGLView(GLView::create("Tumblefern"));
    d->setDisplayStats(false);
    d->setAnimationInterval(1.0 / 60.0);
    d->getOpenGLView()->setDesignResolutionSize(1136, 640, ResolutionPolicy::ExactFit);
    d->runWithScene(DemoLayer::createScene(0));
    return true;
}

void DemoApplication::applicationDidEnterBackground() { Director::getInstance()->stopAnimation(); }

void DemoApplication::applicationWillEnterForeground() { Director::getInstance()->startAnimation(); }

} // namespace tf
