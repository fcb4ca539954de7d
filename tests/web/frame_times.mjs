// By hand: lets the bot play the whole game in the built page in headless Chromium and prints
// what the page's animation frames cost, scene by scene (the slowest first), and the page's
// download size.   node tests/web/frame_times.mjs [seed] [WIDTHxHEIGHT]
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { openTouchPage } from "./browser.mjs";
import { serve } from "./static_server.mjs";

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const PAGE = process.env.TF_WEB_PAGE || path.join(ROOT, "build-web/page");
const seed = process.argv[2] || "7";
const [width, height] = (process.argv[3] || "1136x640").split("x").map(Number);

for (const file of fs.readdirSync(PAGE).sort()) {
  console.log(`${file}: ${fs.statSync(path.join(PAGE, file)).size} bytes`);
}
const server = await serve(PAGE);
const { browser, page } = await openTouchPage({ width, height });
await page.goto(`${server.url}?autoplay=1&seed=${seed}&fullscreen=0`);
await page.waitForFunction(() => typeof tfPage !== "undefined" && tfPage.summary !== null, null, {
  timeout: 0,
  polling: 1000,
});
const { summary, failure, times } = await page.evaluate(() => ({
  summary: tfPage.summary,
  failure: tfPage.failure,
  times: tfPage.frameTimes(),
}));
console.log(JSON.stringify(summary), failure);
for (const [scene, cost] of Object.entries(times).sort((a, b) => b[1].mean_ms - a[1].mean_ms)) {
  console.log(`${scene}: ${cost.draws} draws, mean ${cost.mean_ms.toFixed(2)} ms, max ${cost.max_ms.toFixed(1)} ms`);
}
await browser.close();
server.close();
