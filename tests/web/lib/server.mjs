// Runs tools/web/serve.py for a test: on a free port, or on a given one again after a stop
// (a service worker belongs to its origin, so a restarted server must keep the port).
import { spawn } from 'node:child_process';
import path from 'node:path';
import { once } from 'node:events';
import { fileURLToPath } from 'node:url';

export const REPOSITORY = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..', '..');
export const BUILD = path.resolve(process.env.LANTERN_WEB_DIR || path.join(REPOSITORY, 'build', 'web'));

const ADDRESS = /http:\/\/127\.0\.0\.1:(\d+)\//;

export class Server {
  constructor(folder = BUILD) {
    this.folder = folder;
    this.port = 0;
    this.process = null;
  }

  get origin() {
    return `http://127.0.0.1:${this.port}`;
  }

  async start() {
    const script = path.join(REPOSITORY, 'tools', 'web', 'serve.py');
    this.process = spawn('python3', [script, '--quiet', '--port', String(this.port), '--dir', this.folder], {
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    // A test run that ends without stopping its server (a failure, a time-out) takes it along.
    const child = this.process;
    process.once('exit', () => child.kill('SIGTERM'));
    let output = '';
    const started = new Promise((resolve, reject) => {
      const read = (chunk) => {
        output += chunk;
        const match = ADDRESS.exec(output);
        if (match) {
          resolve(Number(match[1]));
        }
      };
      this.process.stdout.on('data', read);
      this.process.stderr.on('data', (chunk) => (output += chunk));
      this.process.on('exit', (code) => reject(new Error(`serve.py stopped (${code}): ${output}`)));
    });
    this.port = await started;
    return this;
  }

  async stop() {
    if (this.process === null || this.process.exitCode !== null) {
      return;
    }
    const exited = once(this.process, 'exit');
    this.process.kill('SIGTERM');
    await exited;
    this.process = null;
  }
}
