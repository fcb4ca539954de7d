// Debian's Chromium, headless, drawing WebGL on the CPU; a touch-screen page of a phone's shape.
import { chromium } from "playwright-core";

export const CHROMIUM = process.env.TF_CHROMIUM || "/usr/bin/chromium";

export async function openTouchPage(size = { width: 1200, height: 600 }) {
  const browser = await chromium.launch({
    executablePath: CHROMIUM,
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required"],
  });
  const context = await browser.newContext({ viewport: size, hasTouch: true, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const log = [];
  page.on("console", (message) => log.push(message.text()));
  page.on("pageerror", (error) => log.push(`page error: ${error.message}`));
  return { browser, page, log };
}

// Waits until the game shows that scene.
export async function waitForScene(page, scene, timeout) {
  await page.waitForFunction((name) => typeof tfPage !== "undefined" && tfPage.scene() === name, scene, { timeout, polling: 100 });
}
