// The browser build in headless Chromium: a child's taps on the title and the level-select
// screens, level 10 played to its end, and the recording of that run replayed by the desktop
// program to the same state hashes (the same game logic in both builds).
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";

import { openTouchPage, waitForScene } from "./browser.mjs";
import { serve } from "./static_server.mjs";

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const PAGE = process.env.TF_WEB_PAGE || path.join(ROOT, "build-web/page");
const GAME = process.env.TF_GAME || path.join(ROOT, "build/tumblefern");
const SHOTS = process.env.TF_WEB_SHOTS || fs.mkdtempSync(path.join(os.tmpdir(), "tumblefern-web-"));

let server;
let session;

before(async () => {
  server = await serve(PAGE);
  session = await openTouchPage();
});

after(async () => {
  if (session) await session.browser.close();
  if (server) server.close();
});

async function shot(name) {
  await session.page.screenshot({ path: path.join(SHOTS, `${name}.png`) });
}

// Taps the picture with one finger until the game moves on to `next` (a screen may still
// ignore touches for a moment, as the title screen does at first).
async function tapUntil(picture, next) {
  const { page } = session;
  for (let attempt = 0; attempt < 10; ++attempt) {
    const at = await page.evaluate((name) => tfPage.locate(name), picture);
    if (at) await page.touchscreen.tap(at.x, at.y);
    try {
      await waitForScene(page, next, 1500);
      return;
    } catch (notYet) {
      // Tap again.
    }
  }
  assert.fail(`tapping ${picture} never led to ${next}; the page said:\n${session.log.join("\n")}`);
}

// Saves the page's recording as NAME.rec and replays it with the desktop program; gives the
// recording's text and the replay's summary.
async function replayOnTheDesktop(name) {
  const recording = await session.page.evaluate(() => tfPage.recording());
  const file = path.join(SHOTS, `${name}.rec`);
  fs.writeFileSync(file, recording);
  const replay = spawnSync(GAME, ["--headless", "--replay", file, "--data-dir", path.join(SHOTS, `data-${name}`)], {
    encoding: "utf8",
    timeout: 120000,
  });
  assert.equal(replay.status, 0, `${replay.stderr}\n${replay.stdout}`);
  return { recording, replayed: JSON.parse(replay.stdout.trim().split("\n").pop()) };
}

test("taps through the title and level select, plays level 10 to its end, and replays on the desktop", async () => {
  const { page, log } = session;
  // Short advertisement delays, so the pretend banner and interstitials of the JavaScript stand-ins
  // run and report during the level, as the Java ones must on the replay.
  await page.goto(`${server.url}?seed=7&record=1&fullscreen=0&interstitial-delay=1&banner-delay=1`);
  await waitForScene(page, "MainScreen", 120000);
  await page.waitForTimeout(2500);
  await shot("1-title");
  await tapUntil("MS_Play.png", "LevelScreen");
  await page.waitForTimeout(1500);
  await shot("2-level-select");
  await tapUntil("LS_New_Level_10.png", "Balloon_Popup");
  await page.waitForTimeout(1500);
  await shot("3-balloons");

  await page.evaluate(() => tfPage.autoplay(10));
  await page.waitForTimeout(12000);
  await shot("4-balloons-played");
  await page.waitForFunction(() => tfPage.summary !== null, null, { timeout: 300000, polling: 250 });
  await shot("5-end");
  const { summary, failure, frameTimes, sdkCalls } = await page.evaluate(() => ({
    summary: tfPage.summary,
    failure: tfPage.failure,
    frameTimes: tfPage.frameTimes(),
    sdkCalls: tfHost.calls().split("\n"),
  }));
  assert.equal(failure, "", log.join("\n"));
  assert.deepEqual(summary.levels_completed, [10]);
  assert.equal(summary.missing_assets, 0);
  assert.ok(sdkCalls.includes("interstitialAd"), sdkCalls.join("\n"));
  assert.ok(!log.some((line) => line.startsWith("page error")), log.join("\n"));
  console.log(`frame times in the page (ms): ${JSON.stringify(frameTimes)}`);

  const { replayed } = await replayOnTheDesktop("level10");
  assert.equal(replayed.frames, summary.frames);
  assert.equal(replayed.state_hash, summary.state_hash);
  assert.deepEqual(replayed.levels_completed, [10]);
  console.log(`screenshots and the recording: ${SHOTS}`);
});

// The publisher's switch in the page's address: the family-safe policy asks for no advertisement
// in the first minute, even with the stand-ins' shortest delays, and its recording replays on the
// desktop as family-safe.
test("family-safe=1 asks for no advertisement in the first minute, and replays so on the desktop", async () => {
  const { page, log } = session;
  await page.goto(`${server.url}?family-safe=1&autoplay=1&level=10&seed=3&record=1&fullscreen=0` +
    "&interstitial-delay=1&banner-delay=1");
  await page.waitForFunction(() => tfPage.summary !== null, null, { timeout: 300000, polling: 250 });
  const { summary, failure } = await page.evaluate(() => ({ summary: tfPage.summary, failure: tfPage.failure }));
  assert.equal(failure, "", log.join("\n"));
  assert.deepEqual(summary.levels_completed, [10]);
  assert.ok(summary.seconds < 60, `level 10 took ${summary.seconds} s, past the quiet minute`);
  assert.deepEqual(summary.ads, [], JSON.stringify(summary.ads));

  const { recording, replayed } = await replayOnTheDesktop("family-safe");
  assert.match(recording, /tumblefern\.ad\.policy=family-safe/);
  assert.equal(replayed.state_hash, summary.state_hash);
  assert.deepEqual(replayed.ads, []);
});
