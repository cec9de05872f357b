import { serve, launch, phonePage } from './support.mjs';
const s = await serve(process.env.VEXTOR_WEB_DIR); const b = await launch(); const p = await phonePage(b);
const logs = []; p.on('console', m => logs.push(m.type() + ': ' + m.text()));
await p.goto(s.url + (process.argv[2] || ''), { waitUntil: 'load' });
await new Promise(r => setTimeout(r, 8000));
console.log(await p.evaluate(() => ({ v: typeof window.vextor, keys: window.vextor ? Object.keys(window.vextor) : null, state: window.vextor?.state, body: document.body.innerText.slice(0, 300) })));
console.log(logs.slice(0, 30).join('\n'), p.errors);
await p.screenshot({ path: '/tmp/wd/probe.png' });
await b.close(); await s.close();
